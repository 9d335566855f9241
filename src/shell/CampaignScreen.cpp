// Campaign play: the intro of each level, its start, the closing animation after a solve, quitting.
#include "shell/CampaignScreen.h"

#include <algorithm>

#include "engine/BuiltinLevels.h"
#include "shell/AppShell.h"
#include "shell/Tweens.h"

namespace tirvo {

CampaignScreen::CampaignScreen(AppShell& shell)
    : Screen(shell), m_Art(MakeCampaignArt()), m_Intro(shell.GetRuntime()) {}

CampaignScreen::~CampaignScreen() = default;

void CampaignScreen::Enter() {
  AppShell& s = m_Shell;
  m_Root->AddChild(m_Art.bg);
  // Above the stage, which covers the whole play area.
  s.OverlayLayer().AddChild(m_Art.nameTxt);
  s.OverlayLayer().AddChild(m_Art.btnHexagon);
  s.OverlayLayer().AddChild(m_Art.quitBtn);
  s.bg = m_Art.bg;
  m_Art.quitBtn->OnTap([this] {
    if (m_QuitLive) quitLevel();
  });
  s.Slot().OnCreatorName([this](const std::optional<std::string>& creator) { writeCreatorName(creator); });

  FadeMusicIfActive(0.2, 2);
  s.Slot().HideAllIndicators();
  m_Art.quitBtn->SetAlpha(0);
  DisplayProps to;
  to.x = BADGE_X;
  m_Scope.Tween(m_Art.btnHexagon, to, 1, Options(Ease::ExpoOut, 0, [this] { setupLevel(true); }));
}

bool CampaignScreen::OnBack() {
  // During the intro and the closing animation the key does nothing, but never leaves the app.
  if (m_QuitLive) quitLevel();
  return true;
}

// Left at any point (the usual way out has done this already): the shared stage is left empty and still.
void CampaignScreen::Leave() {
  m_QuitLive = false;
  m_Intro.Stop();
  RemoveTutorial();
  if (m_Shell.sw) {
    m_Shell.sw->Finish();
    m_Shell.sw->levelClear();
  }
}

void CampaignScreen::FadeMusicIfActive(double target, double seconds) {
  if (m_Shell.active) m_Shell.FadeMusic(target, seconds);
}

void CampaignScreen::setupLevel(bool /*start*/) {
  AppShell& s = m_Shell;
  m_Art.levelTxt->SetText(std::to_string(s.selectedLevel + 1));
  if (!s.sw) return;
  s.Slot().MakeLevel(PuzzleStage::MODE_CAMPAIGN, nullptr, static_cast<int>(s.selectedLevel),
                     [this](bool) { levelCompleted(); });
  m_Intro.Start(*s.sw, {.clip = m_Art.btnHexagon,
                        .topY = BADGE_TOP_Y,
                        .settling = [this] { animationFinished(); },
                        .shown = [this] { showButtons(); }});
}

// The badge has run: the intro fades the stage in and lifts the badge; its number goes.
void CampaignScreen::animationFinished() { m_Art.levelTxt->SetText(""); }

// The stage plays (the intro started its frame loop).
void CampaignScreen::showButtons() {
  AppShell& s = m_Shell;
  m_QuitLive = true;
  m_Scope.Tween(m_Art.quitBtn, AlphaTo(1), 0.5, Options(Ease::ExpoOut));
  if (s.selectedLevel < 3) {
    RemoveTutorial();
    m_Tutorial = MakeTutorial(static_cast<int>(s.selectedLevel) + 1);
    // Under the quit button and the badge, over the stage.
    s.OverlayLayer().AddChildAt(m_Tutorial, 0);
  }
  FadeMusicIfActive(1, 2);
}

void CampaignScreen::writeCreatorName(const std::optional<std::string>& creator) {
  SetCreatorLine(*m_Art.nameTxt, creator && !creator->empty() ? "by " + *creator : std::string());
}

void CampaignScreen::levelCompleted() {
  AppShell& s = m_Shell;
  ScreenScope& rt = m_Scope;
  rt.TweenFrame(m_Art.bg, 1, 1, Options(Ease::BackOut));
  FadeMusicIfActive(0.2, 1);
  updateLevelScore();
  s.PlayEffect(SoundId::Dropped);
  s.Slot().HideAllIndicators();
  RemoveTutorial();
  m_QuitLive = false;
  rt.Tween(m_Art.quitBtn, AlphaTo(0), 0.5, Options(Ease::ExpoOut));
  if (s.sw) rt.Tween(s.sw->View(), AlphaTo(0), 0.5, Options(Ease::ExpoOut, 1));
  DisplayProps badge;
  badge.y = BADGE_Y;
  badge.scaleX = badge.scaleY = 1;
  rt.Tween(m_Art.btnHexagon, badge, 1, Options(Ease::ExpoOut, 1.5, [this] { loadNewLevel(); }));
  s.checkAchivementAndScore();
}

void CampaignScreen::updateLevelScore() {
  AppShell& s = m_Shell;
  if (s.selectedLevel >= s.scoreArray.size() || s.scoreArray[s.selectedLevel] != 0) return;
  s.scoreArray[s.selectedLevel] = 1;
  if (!s.SaveScores()) s.showWarning();
}

void CampaignScreen::loadNewLevel() {
  AppShell& s = m_Shell;
  // The last level, or the last the table holds, ends the campaign on the list.
  const unsigned last = std::min<unsigned>(s.totalLevel, static_cast<unsigned>(BuiltinLevels().size()));
  if (s.selectedLevel + 1 >= last) {
    quitLevel();
    return;
  }
  if (s.sw) s.sw->levelClear();
  ++s.selectedLevel;
  // The build names the next level's creator a second into its intro; until then, nobody.
  writeCreatorName(std::nullopt);
  m_Art.btnHexagon->GotoAndStop(1);
  setupLevel(true);
}

void CampaignScreen::quitLevel() {
  AppShell& s = m_Shell;
  ScreenScope& rt = m_Scope;
  s.PlayEffect(SoundId::Close);
  FadeMusicIfActive(0, 2);
  rt.TweenFrame(m_Art.bg, 1, 0.5, Options(Ease::BackOut));
  RemoveTutorial();
  m_QuitLive = false;
  m_Intro.Stop();
  if (s.sw) s.sw->Finish();
  s.Slot().HideAllIndicators();
  rt.Tween(m_Art.quitBtn, AlphaTo(0), 0.5, Options(Ease::ExpoOut));
  if (s.sw) rt.Tween(s.sw->View(), AlphaTo(0), 0.5, Options(Ease::ExpoOut));
  m_Art.btnHexagon->GotoAndStop(1);
  rt.Tween(m_Art.btnHexagon, AlphaTo(0), 0.5, Options(Ease::ExpoOut, 0, [this] { backToLevelMenu(); }));
}

void CampaignScreen::backToLevelMenu() {
  AppShell& s = m_Shell;
  if (s.sw) s.sw->levelClear();
  s.levelMenuEntryX = LEFT_X;
  s.MoveTo(ScreenId::LevelSelect);
}

void CampaignScreen::RemoveTutorial() {
  if (!m_Tutorial) return;
  m_Tutorial->RemoveFromParent();
  m_Tutorial.reset();
}

}  // namespace tirvo
