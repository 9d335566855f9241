// The level card: a 320 x 540 picture of the board, the creator line and the QR code of the
// level code, and its saving to the camera roll from the editor's publish step.
//
// How the publish step uses it (the editor screen owns createCard, onSave and onAddError):
//   - At the start of each test play, when the stage has faded in (showEditorButtons), the
//     screen takes the board picture:
//       m_BoardPicture = CaptureScreen(shell.GetRuntime().GetStage(), BOARD_CAPTURE);
//   - createCard (the card button) calls
//       m_CardMaker.Save(m_BoardPicture, nameTxt->Text(), levelCode,
//                        [this] { onSave(); }, [this] { onAddError(); });
//     with the bare level code (no "tirvo://"). Its answer says what happened at once:
//       PermissionAsked  the storage permission was not yet granted; it has been requested and
//                        nothing else happens (the player presses the button again);
//       NoPermission     the permission is refused: nothing happens;
//       CannotAdd        the camera roll takes no pictures: nothing happens, no sign;
//       Adding           the card is on its way: on a later tick exactly one of onSave (saved)
//                        or onAddError (the write failed) is called.
//   - onSave shows levelDownloadSign and hides downloadCardBtn and levelDownloadErrorSign;
//     onAddError shows levelDownloadErrorSign and keeps the button. Both are the screen's.
//   - The maker belongs to the screen: an answer still to come when the screen leaves is
//     dropped (Leave may also call Cancel), so neither callback runs on a screen that has gone.
#pragma once

#include <functional>
#include <string>

#include "engine/LevelRecord.h"
#include "engine/StageHost.h"
#include "platform/CameraRoll.h"
#include "platform/DisplayObject.h"
#include "platform/Picture.h"
#include "platform/QrCodec.h"

namespace tirvo {

class AppShell;

inline constexpr int CARD_W = 320;
inline constexpr int CARD_H = 540;
inline constexpr uint32_t CARD_GROUND = 0xFFE0DFDF;
inline constexpr int CARD_BOARD_X = 0;
inline constexpr int CARD_BOARD_Y = 75;
inline constexpr int CARD_QR_X = 100;
inline constexpr int CARD_QR_Y = 420;
inline constexpr int CARD_QR_SIDE = 120;
// The part of the screen a test play's board picture is cut from: 130 below a board at STAGE_TOP,
// moved up with the board so the card shows it where it always stood.
inline constexpr IntRect BOARD_CAPTURE{0, 130 - (STAGE_TOP - BOARD_STAGE_TOP), 320, 540};

// staScreen.capture: the whole screen (320 x 568) drawn into a transparent picture, and the
// rectangle `rect` of it copied into a new transparent picture of its size; parts of the
// rectangle beyond the drawn screen stay transparent.
Picture CaptureScreen(const DisplayObject& screen, const IntRect& rect);

// The board picture a test play of record would take, made on a stage of its own with no
// window: built in the editor's mode, faded in, before the first move.
Picture HeadlessBoardPicture(const LevelRecord& record);

// Whole pixels a module for a symbol of `modules` a side in a square of side: the most that
// leave a quiet zone of two modules (less only when nothing else fits); 0 when even one pixel
// a module is too much.
int QrModulePixels(int modules, int side);
// The card's symbol of levelCode: medium error correction, unless low correction's smaller
// symbol gets larger modules in the card's square (large modules read from further away).
QrMatrix CardSymbol(const std::string& levelCode, QrCodec& qr);
// The QR symbol on a white square of side x side, centred, QrModulePixels a module; a symbol
// with more modules than pixels is sampled, module under each pixel's centre.
Picture DrawQrSquare(const QrMatrix& symbol, int side);

// The card's four layers, bottom first: the ground, the board picture at (0, 75) cut at the
// card's edge, the banner with "level created by " + nameBoxText, and the QR symbol of
// levelCode (the bare code) scaled to 120 x 120 at (100, 420).
Picture MakeLevelCard(const Picture& boardPicture, const std::string& nameBoxText, const std::string& levelCode,
                      QrCodec& qr);

class LevelCardMaker final {
 public:
  enum class Start { Adding, PermissionAsked, NoPermission, CannotAdd };

  explicit LevelCardMaker(AppShell& shell);
  ~LevelCardMaker();
  LevelCardMaker(const LevelCardMaker&) = delete;
  LevelCardMaker& operator=(const LevelCardMaker&) = delete;

  // createCard's three steps: the storage permission, the card, the camera roll.
  Start Save(const Picture& boardPicture, const std::string& nameBoxText, const std::string& levelCode,
             std::function<void()> onSave, std::function<void()> onAddError);
  // Drops the answers still to come.
  void Cancel();

  // The last answer to a permission request, kept for the debug log only.
  Permission LastPermissionAnswer() const { return m_LastPermissionAnswer; }

 private:
  AppShell& m_Shell;
  int m_SaveRequest = 0;
  int m_PermissionRequest = 0;
  Permission m_LastPermissionAnswer = Permission::NotYetGranted;
};

}  // namespace tirvo
