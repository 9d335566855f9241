// Drawing the level card and handing it to the camera roll.
#include "editor/LevelCard.h"

#include "art/LevelCardArt.h"
#include "engine/HeadlessStage.h"
#include "platform/Canvas.h"
#include "platform/Compositor.h"
#include "platform/Stage.h"
#include "shell/App.h"
#include "shell/AppShell.h"

namespace tirvo {
namespace {

// Larger modules read from further away; below two modules of quiet zone some readers balk.
constexpr int MIN_QUIET_MODULES = 2;
constexpr uint32_t QR_DARK = 0xFF000000;
constexpr uint32_t QR_LIGHT = 0xFFFFFFFF;

}  // namespace

// The screen is drawn whole first, so rect is read in screen coordinates and may start or end
// outside it.
Picture CaptureScreen(const DisplayObject& screen, const IntRect& rect) {
  Picture whole(APP_VIEW_W, APP_VIEW_H);
  Compositor::DrawInto(whole, screen, Matrix{}, true);
  Picture out(rect.width, rect.height);
  out.CopyPixels(whole, rect, 0, 0);
  return out;
}

// A record the stage cannot build gives an empty picture, which MakeLevelCard then leaves out.
Picture HeadlessBoardPicture(const LevelRecord& record) {
  HeadlessStage stage(true);
  // The view must be moved before the capture, since BOARD_CAPTURE is shifted by the same
  // distance.
  stage.Stage().View()->SetY(BOARD_STAGE_TOP);  // where the test play puts it
  if (!stage.Build(PuzzleStage::MODE_EDITOR, &record)) return {};
  return CaptureScreen(stage.Clock().GetStage(), BOARD_CAPTURE);
}

// The division rounds down, and a thinner quiet zone is tried only when the wider one gives 0. In
// a side of 120, 33 modules give 120 / 37 = 3 pixels, while 118 modules fail with 122 and get 1
// pixel from 120 / 120.
int QrModulePixels(int modules, int side) {
  if (modules <= 0) return 0;
  for (int quiet = MIN_QUIET_MODULES; quiet >= 0; --quiet)
    if (const int module = side / (modules + 2 * quiet); module > 0) return module;
  return 0;
}

// Low correction wins only by a strictly larger module. In a side of 120, medium at 37 modules
// gets 2 pixels and low at 33 gets 3, so low is taken; at 33 against 29 both get 3 and medium
// stays.
QrMatrix CardSymbol(const std::string& levelCode, QrCodec& qr) {
  QrMatrix medium = qr.Encode(levelCode, QrCorrection::Medium);
  QrMatrix low = qr.Encode(levelCode, QrCorrection::Low);
  if (medium.Empty()) return low;
  return QrModulePixels(low.size, CARD_QR_SIDE) > QrModulePixels(medium.size, CARD_QR_SIDE) ? low : medium;
}

// An empty symbol leaves the square plain white. In the sampled case the index stays inside the
// symbol: with 150 modules on 120 pixels, pixel 0 reads module 0 and pixel 119 reads module 149.
Picture DrawQrSquare(const QrMatrix& symbol, int side) {
  Picture square(side, side);
  square.Fill(QR_LIGHT);
  if (symbol.Empty() || side <= 0) return square;
  const int n = symbol.size;
  const int module = QrModulePixels(n, side);
  if (module > 0) {
    // The remainder is split evenly, rounding down: 29 modules of 3 pixels fill 87 of 120, so the
    // symbol starts at 16.
    const int offset = (side - n * module) / 2;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        if (symbol.Dark(x, y)) square.FillRect({offset + x * module, offset + y * module, module, module}, QR_DARK);
    return square;
  }
  // More modules than pixels (a very long text): the module under each pixel's centre.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (symbol.Dark((2 * x + 1) * n / (2 * side), (2 * y + 1) * n / (2 * side))) square.SetPixel(x, y, QR_DARK);
  square.MarkDirty();
  return square;
}

Picture MakeLevelCard(const Picture& boardPicture, const std::string& nameBoxText, const std::string& levelCode,
                      QrCodec& qr) {
  Picture card(CARD_W, CARD_H);
  card.Fill(CARD_GROUND);
  if (!boardPicture.IsEmpty()) card.DrawOver(boardPicture, CARD_BOARD_X, CARD_BOARD_Y);
  const ContainerPtr banner = MakeEditorBanner();
  SetBannerText(*banner, "level created by " + nameBoxText);
  Compositor::DrawInto(card, *banner, Matrix::Translate(banner->X(), banner->Y()), true);
  // The symbol goes on last because the board picture, placed at 75 and 540 high, reaches down
  // behind it.
  card.DrawOver(DrawQrSquare(CardSymbol(levelCode, qr), CARD_QR_SIDE), CARD_QR_X, CARD_QR_Y);
  return card;
}

LevelCardMaker::LevelCardMaker(AppShell& shell) : m_Shell(shell) {}

// The pending handlers capture this, so they must be dropped before the maker goes.
LevelCardMaker::~LevelCardMaker() { Cancel(); }

LevelCardMaker::Start LevelCardMaker::Save(const Picture& boardPicture, const std::string& nameBoxText,
                                           const std::string& levelCode, std::function<void()> onSave,
                                           std::function<void()> onAddError) {
  CameraRoll& roll = m_Shell.Services().cameraRoll;
  switch (roll.CheckStoragePermission()) {
    case Permission::Granted:
      break;
    case Permission::NotYetGranted:
      // Only the newest permission request stays pending; its answer is merely recorded, and no
      // card is made from it.
      if (m_PermissionRequest) roll.Cancel(m_PermissionRequest);
      m_PermissionRequest = m_Shell.TrackCameraRoll(roll.RequestStoragePermission(), [this](const CameraRollEvent& e) {
        m_PermissionRequest = 0;
        m_LastPermissionAnswer = e.permission;
      });
      return Start::PermissionAsked;
    case Permission::Denied:
      return Start::NoPermission;
  }
  // Asked before the card is drawn, so a roll that takes no pictures costs no drawing.
  if (!roll.CanAddPicture()) return Start::CannotAdd;
  const Picture card = MakeLevelCard(boardPicture, nameBoxText, levelCode, m_Shell.Services().qr);
  // A press while a save is on its way replaces its answer: one sign for the newest card.
  if (m_SaveRequest) roll.Cancel(m_SaveRequest);
  m_SaveRequest = m_Shell.TrackCameraRoll(
      roll.AddPicture(card), [this, onSave = std::move(onSave), onAddError = std::move(onAddError)](const CameraRollEvent& e) {
        // Cleared before the callbacks run, so a Save or Cancel made from inside one finds no
        // finished request to cancel.
        m_SaveRequest = 0;
        if (e.kind == CameraRollEvent::Kind::Saved) {
          if (onSave) onSave();
        } else if (onAddError) {
          onAddError();
        }
      });
  return Start::Adding;
}

// An id of 0 means nothing is pending, so calling this twice, as from Leave and then the
// destructor, is harmless.
void LevelCardMaker::Cancel() {
  CameraRoll& roll = m_Shell.Services().cameraRoll;
  if (m_SaveRequest) roll.Cancel(m_SaveRequest);
  if (m_PermissionRequest) roll.Cancel(m_PermissionRequest);
  m_SaveRequest = 0;
  m_PermissionRequest = 0;
}

}  // namespace tirvo
