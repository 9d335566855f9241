// Level select: entry and the unlock rule, the scroll view's life, choosing a level, going back, rating.
#include "shell/LevelSelectScreen.h"

#include <algorithm>
#include <string>

#include "shell/AppShell.h"
#include "shell/Tweens.h"

namespace tirvo {

// Shows which levels are open, worked out from the score array on each entry, and leaves by
// sliding the panel off before switching screens. Enter builds the scroll view, counts the solved
// levels, unlocks one more, attaches the tap handlers and may start a web probe whose success
// opens the rate dialog. m_TapsLive is the shared gate: Enter sets it and the start of an exit
// clears it, so one exit can't overlap another. Both exits end in removeScrll, which keeps the
// list position for the next visit.
LevelSelectScreen::LevelSelectScreen(AppShell& shell) : Screen(shell), m_Art(MakeLevelSelectArt()) {}

LevelSelectScreen::~LevelSelectScreen() { Leave(); }

void LevelSelectScreen::Enter() {
  AppShell& s = m_Shell;
  m_Root->AddChild(m_Art.levelMenu);
  SetUpScrollView();
  // Coming back from a level the panel starts at the left; each entry puts the authored place back.
  m_Art.levelMenu->SetX(s.levelMenuEntryX);
  s.levelMenuEntryX = LEVEL_MENU_AUTHORED_X;

  TweenOptions slide;
  slide.ease = Ease::ExpoOut;
  m_Scope.Tween(m_Art.levelMenu, XTo(0), ENTRY_SECONDS, slide);

  s.totalScore = 0;
  // A score array shorter than the list leaves the remaining buttons locked, and a longer one is
  // cut to the buttons that exist.
  const int levels = std::min<int>(LEVEL_BUTTON_COUNT, static_cast<int>(s.scoreArray.size()));
  for (int b = 0; b < LEVEL_BUTTON_COUNT; ++b) {
    Button& button = *m_Art.lvlBtn[b + 1];
    if (b < levels && s.scoreArray[b] > 0) {
      ++s.totalScore;
      button.SetEnabled(true);
      button.GotoAndStop(b + 1);
    } else {
      button.SetEnabled(false);
      button.GotoAndStop(LEVEL_LOCKED_LOOK);
    }
  }
  // Runs after the loop, which has just locked this button: with levels 1 to 7 solved, totalScore
  // is 7, and button 8 is enabled and shows frame 8.
  if (s.totalScore < s.totalLevel && s.totalScore < LEVEL_BUTTON_COUNT) {
    Button& next = *m_Art.lvlBtn[s.totalScore + 1];
    next.GotoAndStop(static_cast<int>(s.totalScore) + 1);
    next.SetEnabled(true);
    m_Art.fakeBg->SetPosition(next.X(), next.Y());
  }
  m_Art.totalTxt->SetText(std::to_string(s.totalScore) + "/" + std::to_string(s.totalLevel));

  for (int n = 1; n <= LEVEL_BUTTON_COUNT; ++n) m_Art.lvlBtn[n]->OnTap([this, n] { selectLevel(n); });
  m_Art.quitBtn2->OnTap([this] { backtoHome2(); });
  m_TapsLive = true;

  // With rateSituation at 0 the prompt first becomes due at 6 solved levels; answering maybe at 6
  // stores 6, so it is next due at 12. RATE_NEVER puts the threshold beyond the 120 levels.
  if (s.totalScore > 5 + s.rateSituation)
    m_Probe = s.Probe(s.probeUrl, [this](const WebEvent& event) { OnProbeReport(event); });
}

void LevelSelectScreen::SetUpScrollView() {
  m_TouchArea = std::make_shared<Container>();
  m_TouchArea->SetName("scrollArea");
  m_TouchArea->SetY(LIST_TOP);
  // Under the header, so the list slides beneath it.
  m_Art.levelMenu->AddChildAt(m_TouchArea, 0);
  const Rect touch{0, 0, double(APP_VIEW_W), APP_VIEW_H - TOUCH_SHORTER};
  const Rect window{0, 0, double(APP_VIEW_W), APP_VIEW_H - LIST_TOP};
  m_Scroll = std::make_unique<ScrollView>(m_Shell.GetRuntime(), m_TouchArea, m_Art.modeList, touch, window, LIST_HEIGHT);
  m_Scroll->SetWheelStep(LEVEL_ROW_H);
  m_Scroll->ScrollTo(m_Shell.lastScrollPosition);
}

void LevelSelectScreen::removeScrll() {
  if (!m_Scroll) return;
  // The position has to be read before the view is destroyed; the early return above makes a
  // second call do nothing.
  m_Shell.lastScrollPosition = m_Scroll->Position();
  m_Scroll->Detach();
  m_Scroll.reset();
  m_TouchArea->RemoveFromParent();
}

bool LevelSelectScreen::OnBack() {
  // The rate dialog stays until one of its buttons is tapped.
  if (m_TapsLive && !m_Rate) backtoHome2();
  return true;
}

void LevelSelectScreen::Leave() {
  // Also run by the destructor, so each step must tolerate having been done already.
  StopProbe();
  if (m_Rate) {
    m_Rate->dialog->RemoveFromParent();
    m_Rate.reset();
  }
  m_TapsLive = false;
  if (m_Scroll) m_Scroll->Detach();
}

void LevelSelectScreen::selectLevel(int level) {
  if (!m_TapsLive || m_Rate || !m_Scroll || !m_Scroll->TakesTaps()) return;
  if (level < 1 || level > LEVEL_BUTTON_COUNT || !m_Art.lvlBtn[level]->Enabled()) return;
  // Closes the gate for the whole slide, so a second tap can't pick another level.
  m_TapsLive = false;
  // Nothing may open over a screen that is on its way out.
  StopProbe();
  // Buttons count from 1 and selectedLevel from 0: button 8 stores 7.
  m_Shell.selectedLevel = static_cast<unsigned>(level - 1);
  levelSelected();
}

void LevelSelectScreen::levelSelected() {
  m_Shell.PlayEffect(SoundId::Selected);
  TweenOptions slide;
  slide.ease = Ease::ExpoIn;
  slide.onComplete = [this] { gotoGame(); };
  m_Scope.Tween(m_Art.levelMenu, XTo(LEFT_X), EXIT_SECONDS, slide);
}

void LevelSelectScreen::gotoGame() {
  StopProbe();
  removeScrll();
  m_Shell.MoveTo(ScreenId::Campaign);
}

void LevelSelectScreen::backtoHome2() {
  if (!m_TapsLive) return;
  m_Shell.PlayEffect(SoundId::Close);
  m_TapsLive = false;
  StopProbe();
  TweenOptions slide;
  slide.ease = Ease::ExpoIn;
  slide.onComplete = [this] { backToMainMenu(); };
  m_Scope.Tween(m_Art.levelMenu, XTo(RIGHT_X), EXIT_SECONDS, slide);
}

void LevelSelectScreen::backToMainMenu() {
  StopProbe();
  removeScrll();
  m_Shell.menuEntryX = LEFT_X;
  m_Shell.MoveTo(ScreenId::MainMenu);
}

void LevelSelectScreen::StopProbe() {
  if (m_Probe == 0) return;
  m_Shell.Services().web.Cancel(m_Probe);
  m_Probe = 0;
}

void LevelSelectScreen::OnProbeReport(const WebEvent& event) {
  // A report for a cancelled or replaced request no longer matches and is dropped.
  if (event.request != m_Probe) return;
  m_Probe = 0;
  if (event.ok) showRateMe();
}

void LevelSelectScreen::showRateMe() {
  // The report can arrive when the player is already leaving, so the screen, the gate and an open
  // dialog are all checked again.
  if (m_Shell.CurrentScreenObject() != this || !m_TapsLive || m_Rate) return;
  m_Rate = MakeRateDialog();
  m_Rate->dialog->SetPosition(160, 284);
  m_Rate->yesBtn->OnTap([this] { closeRateMe("yesBtn"); });
  m_Rate->maybeBtn->OnTap([this] { closeRateMe("maybeBtn"); });
  m_Rate->noBtn->OnTap([this] { closeRateMe("noBtn"); });
  m_Shell.DialogLayer().AddChild(m_Rate->dialog);
}

void LevelSelectScreen::closeRateMe(const std::string& button) {
  if (!m_Rate) return;
  AppShell& s = m_Shell;
  if (button == "yesBtn") {
    s.rateSituation = RATE_NEVER;
    s.Services().web.OpenExternal(s.storeUrl);
  } else if (button == "noBtn") {
    s.rateSituation = RATE_NEVER;
  } else if (button == "maybeBtn") {
    s.rateSituation = s.totalScore;
  } else {
    // An unknown name leaves the dialog open and saves nothing.
    return;
  }
  m_Rate->dialog->RemoveFromParent();
  m_Rate.reset();
  s.savePlayerPref();
}

}  // namespace tirvo
