// Main menu: the panel slides in and opens, a tap closes it and leads on or opens a page.
#include "shell/MainMenuScreen.h"

#include "platform/Config.h"
#include "platform/Stage.h"
#include "shell/AppShell.h"

namespace tirvo {

namespace {

// The buttons in the order they fade in, with their delays (btn3, btn2, btn4, btn6, btn5).
constexpr double FADE_DELAY[5] = {1.0, 1.1, 1.2, 1.4, 1.5};

// menuClosed branches on these same names. A panel child whose name is missing here is reported by
// TappedName as "menu", so its tap would lead to the level select.
bool IsMenuButton(const std::string& name) {
  return name == "btn3" || name == "btn2" || name == "btn4" || name == "btn6" || name == "btn5";
}

// An empty shell setting counts as unset, so the configured address takes its place.
std::string OrDefault(const std::string& value, std::string_view fallback) {
  return value.empty() ? std::string(fallback) : value;
}

}  // namespace

// Handlers are attached before the panel moves, but all except the promotional button's test a
// flag that is still false, so taps during the slide do nothing. The slide's end calls
// animateMenu, then buttonsVisible, whose last fade calls btnContainerAvailable, and that finally
// sets m_MenuTaps.
void MainMenuScreen::Enter() {
  m_Art = MakeMainMenuArt();
  m_Root->AddChild(m_Art.menu);
  m_Root->AddChild(m_Art.promoBtn);

  m_Art.promoBtn->OnTap(
      [this] { m_Shell.Services().web.OpenExternal(OrDefault(m_Shell.promoUrl, config::PROMO_PAGE_URL)); });
  m_Art.menu->On(EventType::Tap, [this](PointerEvent& event) {
    if (m_MenuTaps) openMenuClick(TappedName(event.target));
  });
  m_Art.closeBtn->OnTap([this] {
    if (m_PageTaps) closeMenuClick();
  });
  m_Art.soundBtn->OnTap([this] {
    if (m_SettingsTaps) controlSound();
  });
  m_Art.fxBtn->OnTap([this] {
    if (m_SettingsTaps) controlFx();
  });
  m_Art.signInBtn->OnTap([this] {
    if (m_PlayGamesTaps) signInP();
  });
  m_Art.signOutBtn->OnTap([this] {
    if (m_PlayGamesTaps) signOutP();
  });
  m_Art.showAchivementBtn->OnTap([this] {
    if (m_PlayGamesTaps) showAchivement();
  });
  m_Art.showLeaderBtn->OnTap([this] {
    if (m_PlayGamesTaps) showNormalLeader();
  });

  m_Shell.checkAchivementAndScore();

  // The news check: only a file that says exactly "true" brings the promotional button.
  m_Shell.Probe(OrDefault(m_Shell.probeUrl, config::PROBE_URL), [this](const WebEvent& e) { checkNews(e); });

  // buttonsVisible fades these up to 1, so they have to start transparent.
  for (const ButtonPtr& b : m_Art.buttons) b->SetAlpha(0);
  m_Shell.GPSPageOpen = false;
  m_Art.illisionCube->SetAlpha(0);
  // openMenuClick stored this frame when the menu was last closed, so the cube reappears as it was
  // left.
  m_Art.illisionCube->GotoAndStop(m_Shell.illisionCubeFrame);
  m_Art.menu->GotoAndStop(1);

  // The entry position serves one entry only: it is read, then put back to MENU_AUTHORED_X. A
  // screen that wants the panel from elsewhere sets it before its move, as
  // PlaceholderScreen::OnBack does with -400.
  m_Art.menu->SetX(m_Shell.menuEntryX);
  m_Shell.menuEntryX = MENU_AUTHORED_X;
  m_Scope.Tween(m_Art.menu, DisplayProps{.x = MENU_CENTRE_X}, 1.0,
                             TweenOptions{.ease = Ease::ExpoOut, .onComplete = [this] { animateMenu(); }});

  if (m_Shell.anyWraning) m_Shell.showWarning();
}

// The tap handlers stay attached to the art; clearing the flags is what silences them.
void MainMenuScreen::Leave() {
  m_MenuTaps = m_PageTaps = m_SettingsTaps = m_PlayGamesTaps = false;
  m_Shell.GPSPageOpen = false;
}

// The local event carries the answer back: closeMenuClickB prevents its default only when a page
// is open, so the result is true exactly when the key closed a page.
bool MainMenuScreen::OnBack() {
  KeyEvent key;
  closeMenuClickB(key);
  return key.DefaultPrevented();
}

void MainMenuScreen::closeMenuClickB(KeyEvent& key) {
  if (!m_PageTaps) return;
  key.PreventDefault();
  closeMenuClick();
}

void MainMenuScreen::animateMenu() {
  buttonsVisible();
  m_Art.menu->GotoAndPlay(2);
}

// Used for the first opening and again by reOpenMenu. Only the last button carries the completion
// call: it has the longest delay, so it ends at 1.5 + 0.5 = 2.0 s, after the others (the third,
// for example, at 1.2 + 0.5 = 1.7 s). The art may hold no more than five buttons, one for each
// entry of FADE_DELAY.
void MainMenuScreen::buttonsVisible() {
  ScreenScope& rt = m_Scope;
  rt.Tween(m_Art.illisionCube, DisplayProps{.alpha = 1.0}, 0.5);
  for (size_t i = 0; i < m_Art.buttons.size(); ++i) {
    TweenOptions options{.delay = FADE_DELAY[i]};
    if (i + 1 == m_Art.buttons.size()) options.onComplete = [this] { btnContainerAvailable(); };
    rt.Tween(m_Art.buttons[i], DisplayProps{.alpha = 1.0}, 0.5, options);
  }
}

// With reduced motion the cube stays on its still frame, but the menu takes taps either way.
void MainMenuScreen::btnContainerAvailable() {
  if (!m_Shell.reducedMotion) m_Art.illisionCube->GotoAndPlay(m_Shell.illisionCubeFrame);
  m_MenuTaps = true;
}

// Climbs from the object hit to the panel's direct child. A hit on something inside btn2 climbs to
// btn2, whose parent is the panel, and gives "btn2". A hit on the panel itself, on a child that is
// no menu button, or a null target gives "menu".
std::string MainMenuScreen::TappedName(const DisplayObject* target) const {
  for (const DisplayObject* o = target; o && o != m_Art.menu.get(); o = o->Parent())
    if (o->Parent() == m_Art.menu.get() && IsMenuButton(o->Name())) return o->Name();
  return "menu";
}

// Clearing m_MenuTaps keeps a second tap from starting another close. The timeline runs back to
// frame 1 in one second, as long as the button fades take, and only then does menuClosed act on
// the name, which is captured by value because the tap is over by that time.
void MainMenuScreen::openMenuClick(const std::string& name) {
  m_Shell.PlayEffect(SoundId::Close);
  m_Shell.illisionCubeFrame = m_Art.illisionCube->CurrentFrame();
  m_Art.illisionCube->Stop();
  m_MenuTaps = false;
  ScreenScope& rt = m_Scope;
  for (const ButtonPtr& b : m_Art.buttons) rt.Tween(b, DisplayProps{.alpha = 0.0}, 1.0);
  rt.Tween(m_Art.illisionCube, DisplayProps{.alpha = 0.0}, 0.5);
  rt.TweenFrame(m_Art.menu, 1, 1.0, TweenOptions{.onComplete = [this, name] { menuClosed(name); }});
}

// The name decides between leaving and opening a page: a tap on the bare panel counts as btn3,
// while btn4 and btn5 give an empty destination and fall through to the pages.
void MainMenuScreen::menuClosed(const std::string& name) {
  m_Shell.GPSPageOpen = false;
  ScreenScope& rt = m_Scope;
  const std::string to = name == "btn6"                     ? "editor"
                         : name == "btn2"                   ? "endless"
                         : name == "btn3" || name == "menu" ? "game"
                                                            : "";
  // The move waits until the panel has slid out to the left; the promotional button leaves in the
  // same half second.
  if (!to.empty()) {
    rt.Tween(m_Art.menu, DisplayProps{.x = -400.0}, 0.5,
             TweenOptions{.ease = Ease::ExpoIn, .onComplete = [this, to] { leaveIt(to); }});
    rt.Tween(m_Art.promoBtn, DisplayProps{.y = PROMO_HIDDEN_Y}, 0.5, TweenOptions{.ease = Ease::ExpoIn});
    return;
  }
  if (name != "btn4" && name != "btn5") return;
  m_Art.menu->GotoAndPlay(MENU_PAGE_FRAME);
  // Made transparent before it is made visible, so the page does not flash up ahead of its delayed
  // fade.
  m_Art.pageContainer->SetAlpha(0);
  m_Art.pageContainer->SetVisible(true);
  m_SettingsShowing = name == "btn5";
  m_Art.settingsPage->SetVisible(m_SettingsShowing);
  m_Art.playGamesPage->SetVisible(!m_SettingsShowing);
  if (m_SettingsShowing) {
    // Only the exact text "false" shows a toggle as off; any other value, an empty one included,
    // shows it as on.
    m_Art.soundBtn->GotoAndStop(m_Shell.sndSituation == "false" ? TOGGLE_OFF : TOGGLE_ON);
    m_Art.fxBtn->GotoAndStop(m_Shell.fxSituation == "false" ? TOGGLE_OFF : TOGGLE_ON);
    m_SettingsTaps = true;
  } else {
    // Has to be set before checkGPSButtons, which shows the signed-in controls only while this
    // flag is true.
    m_Shell.GPSPageOpen = true;
    m_PlayGamesTaps = true;
    checkGPSButtons();
  }
  rt.Tween(m_Art.pageContainer, DisplayProps{.alpha = 1.0}, 0.3, TweenOptions{.delay = 0.2});
  m_PageTaps = true;
}

void MainMenuScreen::leaveIt(const std::string& where) {
  if (where == "game") m_Shell.MoveTo(ScreenId::LevelSelect);
  else if (where == "editor") m_Shell.MoveTo(ScreenId::EditorMenu);
  else if (where == "endless") m_Shell.MoveTo(ScreenId::RandomMode);
}

// m_SettingsShowing still tells which page is open. The toggles change only the shell's values, so
// savePlayerPref is called here, once for the whole visit to the settings page.
void MainMenuScreen::closeMenuClick() {
  m_Shell.GPSPageOpen = false;
  m_PageTaps = false;
  m_PlayGamesTaps = false;
  m_Shell.PlayEffect(SoundId::Close);
  if (m_SettingsShowing) {
    m_SettingsTaps = false;
    m_Shell.savePlayerPref();
  }
  ScreenScope& rt = m_Scope;
  // The panel's timeline first returns to the frame where menuClosed started the page; reOpenMenu
  // then plays the opening from there.
  rt.TweenFrame(m_Art.menu, MENU_PAGE_FRAME, 0.5, TweenOptions{.onComplete = [this] { reOpenMenu(); }});
  rt.Tween(m_Art.pageContainer, DisplayProps{.alpha = 0.0}, 0.3, TweenOptions{.onComplete = [this] {
             // Hidden once faded, so nothing on the pages answers a tap.
             if (!m_PageTaps) m_Art.pageContainer->SetVisible(false);
           }});
}

// Menu taps come back only with the last button's fade, about two seconds after this call.
void MainMenuScreen::reOpenMenu() {
  m_Art.menu->GotoAndPlay(1);
  buttonsVisible();
}

// The button's current frame is read as the present state, so frame and shell value must change
// together: from TOGGLE_ON it goes to TOGGLE_OFF and the value becomes "false".
void MainMenuScreen::controlSound() {
  const bool on = m_Art.soundBtn->CurrentFrame() == TOGGLE_ON;
  m_Art.soundBtn->GotoAndStop(on ? TOGGLE_OFF : TOGGLE_ON);
  m_Shell.sndSituation = on ? "false" : "true";
}

void MainMenuScreen::controlFx() {
  const bool on = m_Art.fxBtn->CurrentFrame() == TOGGLE_ON;
  m_Art.fxBtn->GotoAndStop(on ? TOGGLE_OFF : TOGGLE_ON);
  m_Shell.fxSituation = on ? "false" : "true";
}

// First of two steps. A failed probe ends the check without asking for the news file; a good one
// leaves m_NewsChecked false until loaderComplete has the file's answer.
void MainMenuScreen::checkNews(const WebEvent& report) {
  if (!report.ok) {
    m_NewsChecked = true;
    return;
  }
  m_Shell.RequestText(OrDefault(m_Shell.newsUrl, std::string(config::NEWS_SERVER) + std::string(config::NEWS_PATH)),
                      [this](const WebEvent& e) { loaderComplete(e); });
}

// The comparison is exact, so a body of "true" followed by a line break leaves the button hidden.
void MainMenuScreen::loaderComplete(const WebEvent& file) {
  m_NewsChecked = true;
  if (!file.ok || file.body != "true") return;
  m_Scope.Tween(m_Art.promoBtn, DisplayProps{.y = PROMO_SHOWN_Y}, 1.0,
                             TweenOptions{.delay = 1.0, .ease = Ease::ExpoOut});
}

// Starts from the signed-out controls, so those remain when the player is not signed in or the
// page has been closed meanwhile.
void MainMenuScreen::checkGPSButtons() {
  ShowPlayGamesControls(false);
  if (m_Shell.checkSignedIn() && m_Shell.GPSPageOpen) ShowPlayGamesControls(true);
}

// The sign-in button and the other three are never visible together. Signing in also puts
// intConError back to frame 1; the signed-out case leaves its frame alone.
void MainMenuScreen::ShowPlayGamesControls(bool signedIn) {
  m_Art.signInBtn->SetVisible(!signedIn);
  m_Art.signOutBtn->SetVisible(signedIn);
  m_Art.showAchivementBtn->SetVisible(signedIn);
  m_Art.showLeaderBtn->SetVisible(signedIn);
  if (signedIn) m_Art.intConError->GotoAndStop(1);
}

// These four only pass the request on; the page's controls change through checkGPSButtons and
// ShowPlayGamesControls.
void MainMenuScreen::signInP() { m_Shell.Services().signIn.SignIn(); }
void MainMenuScreen::signOutP() { m_Shell.Services().signIn.SignOut(); }
void MainMenuScreen::showAchivement() { m_Shell.Services().games.ShowAchievements(); }
void MainMenuScreen::showNormalLeader() { m_Shell.Services().games.ShowLeaderboards(); }

}  // namespace tirvo
