// The incoming-level panel `nlo`: a level link read from the clipboard, played on a stage of the
// panel's own over whatever screen shows, and after its first solve a like or a dislike that
// puts it into the played-level list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art/PlayByCodeArt.h"
#include "engine/LevelRecord.h"
#include "platform/Events.h"
#include "shell/LevelIntro.h"
#include "shell/Panel.h"
#include "shell/StageSlot.h"

namespace tirvo {

// Its timings are the play-by-code screen's (PlayByCodeScreen::BOX_ENTRY_SECONDS ...).
class IncomingLevelPanel final : public Panel {
 public:
  explicit IncomingLevelPanel(AppShell& shell);
  ~IncomingLevelPanel() override;

  void Enter() override;
  void Closing() override;
  void Leave() override;
  void Sync() override;
  void Redraw(double pixelScale) override;

  // The steps and handlers, named as the player's actions.
  void pasteCode();
  void playWithCode();
  void codeAnimationFinished() {}
  void showCodeButtons();
  void codeLevelCompleted();
  void codeNextStep();
  void backNowww(const std::string& name);
  void rateMe();
  void backtoEditor();
  // The back key while the panel is open: it is the panel's, never the screen's beneath.
  void OnBack(KeyEvent& event);

  const PlayByCodeArt& Art() const { return m_Art; }
  // The panel's own stage `sw` and its slot.
  PuzzleStage* sw() const { return m_Slot->Stage(); }
  StageSlot& Slot() { return *m_Slot; }
  bool InIntro() const { return m_Intro.Running(); }
  bool Playing() const { return m_Playing; }

 private:
  void PanelClosedOverScreen();

  PlayByCodeArt m_Art;
  ContainerPtr m_IndicatorLayer;
  std::unique_ptr<StageSlot> m_Slot;
  LevelIntro m_Intro;
  std::vector<LevelRecord> editorMap;
  bool m_Closing = false;   // the shell is fading the panel out
  bool m_QuitLive = false;  // quitBtn
  bool m_LikeLive = false;  // the like panel's buttons
  bool m_Started = false;   // from a good code until the level is left
  bool m_Playing = false;   // the stage plays (after the intro, until solved)
};

}  // namespace tirvo
