// AppShell's play services: sign-in at start, the page's controls, and sending scores and achievements.
#include <algorithm>

#include "platform/Config.h"
#include "platform/TextField.h"
#include "shell/AppShell.h"
#include "shell/MainMenuScreen.h"
#include "shell/PlayGamesWindows.h"
#include "shell/PlayServicesLocal.h"

namespace tirvo {

namespace {

// Null when the current screen is another one or there is none, so callers must test the result
// before using it.
MainMenuScreen* MenuScreen(AppShell& shell) { return dynamic_cast<MainMenuScreen*>(shell.CurrentScreenObject()); }

}  // namespace

void AppShell::StartPlayServices() {
  SignInService& signIn = m_Services.signIn;
  signIn.Initialise(SignInOptions{});
  // Our own services draw their windows in the game; a platform's real ones bring their own.
  auto* localSignIn = dynamic_cast<LocalSignInService*>(&signIn);
  auto* localGames = dynamic_cast<LocalGamesService*>(&m_Services.games);
  // One set of windows serves both local services, and a set that already exists is reused rather
  // than replaced.
  if ((localSignIn || localGames) && !playWindows)
    playWindows = std::make_shared<PlayGamesWindows>(DialogLayer(), m_Runtime);
  if (localSignIn) localSignIn->SetPresenter(playWindows);
  if (localGames) localGames->SetPresenter(playWindows);

  // An account that is already present goes straight to the games set-up; otherwise the outcome of
  // the sign-in request is handled in HandleSignInEvent, whose success path ends in initGames too.
  if (checkSignedIn())
    initGames();
  else
    signIn.SignIn();
}

void AppShell::HandleSignInEvent(const SignInEvent& event) {
  switch (event.kind) {
    case SignInEventKind::SilentSignInSuccess: onSilentSigninSuccess(event); break;
    case SignInEventKind::SignInSuccess: onSigninSuccess(event); break;
    case SignInEventKind::SignOutSuccess: onSignoutSuccess(event); break;
    // Failures change nothing: the page keeps its controls and the stored flag stays.
    case SignInEventKind::SilentSignInFailure:
    case SignInEventKind::SignInFailure:
    case SignInEventKind::SignOutFailure: break;
  }
}

void AppShell::initGames() {
  onSignedIn();
  if (auto* local = dynamic_cast<LocalGamesService*>(&m_Services.games)) {
    const std::optional<PlayAccount> account = m_Services.signIn.CurrentAccount();
    // With no current account the local service gets an empty name, so one set earlier does not
    // linger.
    local->SetPlayerName(account ? account->displayName : std::string());
  }
  m_Services.games.Initialise();
}

void AppShell::onSigninSuccess(const SignInEvent& event) {
  // An account without a name keeps the current one ("anonymous" means no name to the editor).
  if (event.account && !event.account->displayName.empty()) playerNameForEditor = event.account->displayName;
  initGames();
}

void AppShell::onSilentSigninSuccess(const SignInEvent& event) { onSigninSuccess(event); }

void AppShell::onSignoutSuccess(const SignInEvent&) { onSignedOut(); }

void AppShell::onSignedIn() {
  // The menu's controls change only while the page is open on the main menu; the flag below is
  // stored whatever screen shows.
  if (GPSPageOpen)
    if (MainMenuScreen* menu = MenuScreen(*this)) menu->ShowPlayGamesControls(true);
  signInSituation = "true";
  savePlayerPref();
}

void AppShell::onSignedOut() {
  if (GPSPageOpen)
    if (MainMenuScreen* menu = MenuScreen(*this)) menu->ShowPlayGamesControls(false);
  signInSituation = "false";
  savePlayerPref();
}

// Asks the service itself, not the stored signInSituation, which can be out of date after a
// restart.
bool AppShell::checkSignedIn() const { return m_Services.signIn.CurrentAccount().has_value(); }

int AppShell::totalOpenedLevelNum() const {
  // Bounded by both the level count and the list's length, so a short score list is never read
  // past its end.
  const size_t count = std::min<size_t>(totalLevel, scoreArray.size());
  // Counts the unbroken run of solved levels from the first: scores 1, 1, 0, 1 give 2, as the gap
  // ends the count.
  int opened = 0;
  while (size_t(opened) < count && scoreArray[size_t(opened)] > 0) ++opened;
  return opened;
}

void AppShell::checkAchivementAndScore() {
  if (!checkSignedIn()) return;
  const int opened = totalOpenedLevelNum();
  GamesService& games = m_Services.games;
  games.SubmitScore(std::string(config::LEADERBOARD_LEVELS_ID), opened, "score", true);
  games.SubmitScore(std::string(config::LEADERBOARD_RANDOM_ID), userRandomScore, "score", true);
  // Whole tens only: 37 opened levels give 3, so achievements 1 to 3 are requested, again on each
  // call. The cap keeps k within the known achievements.
  const int unlocked = std::min(opened / 10, ACHIEVEMENT_COUNT);
  for (int k = 1; k <= unlocked; ++k) games.UnlockAchievement(AchievementId(k), true);
}

void AppShell::submitScore() {
  const std::string text = "your score: " + std::to_string(userRandomScore);
  // The first layer holding the label wins; with no label in either, the scores are still sent.
  for (Container* layer : {&ScreenLayer(), &OverlayLayer()})
    if (auto scoreTxt = layer->FindChildAs<TextField>("scoreTxt")) {
      scoreTxt->SetText(text);
      break;
    }
  checkAchivementAndScore();
}

}  // namespace tirvo
