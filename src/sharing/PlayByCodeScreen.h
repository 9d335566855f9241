// The play-by-code screen: a level from its code on the clipboard (or typed), played on the shared
// stage in shared mode, remembered in the played-level list after its first solve.
#pragma once

#include <string>

#include "art/PlayByCodeArt.h"
#include "shell/LevelIntro.h"
#include "shell/Screen.h"

namespace tirvo {

// What a pasted text puts into the one-line code field: no line breaks or blanks around it (copied
// codes often carry them), none inside it, and never more than the field holds.
std::string CodeFieldText(const std::string& pasted);

class PlayByCodeScreen final : public Screen {
 public:
  static constexpr double BOX_ENTRY_SECONDS = 1;
  static constexpr double BOX_FADE_SECONDS = 1;
  static constexpr double QUIT_FADE_SECONDS = 0.5;
  static constexpr double LEAVE_SECONDS = 0.5;
  static constexpr double BG_REST_SECONDS = 1;
  static constexpr double BG_BACK_SECONDS = 0.5;

  explicit PlayByCodeScreen(AppShell& shell);
  ~PlayByCodeScreen() override;

  ScreenId Id() const override { return ScreenId::PlayByCode; }
  void Enter() override;
  bool OnBack() override;
  void Leave() override;

  // The steps and handlers, named as the player's actions.
  void pasteCode();
  void playWithCode();
  void showCodeButtons();
  void codeLevelCompleted();
  void codeNextStep();
  void rateMe();
  void backtoEditor();
  void backtoEditorB();
  void backNowww(const std::string& name);

  // Enter in the code field: reads the field as it stands (the play button pastes first).
  void SubmitCode();

  const PlayByCodeArt& Art() const { return m_Art; }
  bool InIntro() const { return m_Intro.Running(); }
  bool Playing() const { return m_Playing; }

 private:
  bool ReadField();
  void ShowHint();

  PlayByCodeArt m_Art;
  LevelIntro m_Intro;
  bool m_BackLive = false;  // the back key and quitBtn
  bool m_PlayLive = false;  // the play button and Enter in the field
  bool m_LikeLive = false;  // the like panel's buttons
  bool m_Started = false;   // from a good code until the level is left
  bool m_Playing = false;   // the stage plays (after the intro, until solved)
};

}  // namespace tirvo
