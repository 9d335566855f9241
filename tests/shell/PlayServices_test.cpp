// Play services: what is sent and unlocked, the play games page's controls, and our local services.
#include <nlohmann/json.hpp>

#include "app/GameParts.h"
#include "art/PlayGamesArt.h"
#include "platform/Config.h"
#include "shell/MenuFixture.h"
#include "shell/PlayGamesWindows.h"
#include "shell/PlayServicesLocal.h"

namespace tirvo::testing {
namespace {

// Checks what the shell sends to the sign-in and games services and how the play games page
// follows the account. The first tests use scripted and recording services, whose settings and
// counters are read directly. LocalServicesTest then runs the whole shell on the local services,
// which keep their state in the database, and LocalGamesTable uses those services without a shell.
// Stored values are put in place before the shell or service that reads them starts, and a menu
// entry while signed in is what sends scores and achievements.
const std::string LEVELS = std::string(config::LEADERBOARD_LEVELS_ID);
const std::string RANDOM = std::string(config::LEADERBOARD_RANDOM_ID);

// Achievement ids count from 1, so k = 0 gives an empty list. Comparing with this list checks the
// order of the unlocks too, lowest first.
std::vector<std::string> FirstAchievements(int k) {
  std::vector<std::string> ids;
  for (int i = 1; i <= k; ++i) ids.push_back(AchievementId(i));
  return ids;
}

class PlayServicesTest : public MenuFixture {
 protected:
  // The score list with the first `completed` levels done.
  void PrefillCompleted(int completed) {
    // The list has its full length with the finished levels in front: completed = 55 sets entries
    // 0 to 54 to 1 and the rest to 0.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < AppShell::SCORE_ENTRIES; ++i) list.push_back(i < completed ? 1 : 0);
    Prefill(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, list.dump());
  }
  int ScoresSentTo(const std::string& board) const {
    int n = 0;
    for (const auto& s : games.scores) n += s.leaderboard == board;
    return n;
  }
};

TEST_F(PlayServicesTest, MenuEntrySendsLevelsOpenedAndUnlocksOneAchievementPerTen) {
  // Achievements are the levels divided by ten, rounded down and capped at ten: 9 gives 0, 55
  // gives 5, and 120 gives 10 rather than 12.
  struct Case {
    int completed;
    int achievements;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {55, 5}, {100, 10}, {120, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    Fresh();
    // Fresh leaves the games recorder alone, so without this the calls of earlier cases would be
    // counted again.
    games = RecordingGames();
    signIn.account = PlayAccount{"robin"};
    PrefillCompleted(c.completed);
    StartToMenu();
    EXPECT_EQ(games.unlocked, FirstAchievements(c.achievements));
    ASSERT_EQ(ScoresSentTo(LEVELS), 1);
    for (const auto& s : games.scores) {
      // The random mode score is 0 in each case because the database starts empty apart from the
      // level list.
      EXPECT_EQ(s.score, s.leaderboard == LEVELS ? c.completed : 0);
      EXPECT_EQ(s.tag, "score");
      EXPECT_TRUE(s.flag);
    }
  }
}

TEST_F(PlayServicesTest, LevelsOpenedCountsOnlyTheLeadingRun) {
  Create();
  // The count stops at the first 0, at the end of the list or at 120, whichever comes first. In
  // "gap after three" the later ones add nothing, and a list of 180 ones still gives 120.
  struct Case {
    const char* name;
    std::vector<double> scores;
    int opened;
  } cases[] = {
      {"none", std::vector<double>(180, 0), 0},
      {"gap after three", {1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}, 3},
      {"first missing", {0, 1, 1, 1}, 0},
      {"all 180 entries set", std::vector<double>(180, 1), 120},
      {"short list", {1, 1, 1, 1, 1}, 5},
      {"empty list", {}, 0},
  };
  for (const Case& c : cases) {
    shell->scoreArray = c.scores;
    EXPECT_EQ(shell->totalOpenedLevelNum(), c.opened) << c.name;
  }
}

TEST_F(PlayServicesTest, EveryMenuEntrySendsBothScoresOnlyWhileSignedIn) {
  signIn.account = PlayAccount{"robin"};
  PrefillCompleted(4);
  StartToMenu();
  shell->MoveTo(ScreenId::LevelSelect);
  shell->MoveTo(ScreenId::MainMenu);
  EXPECT_EQ(ScoresSentTo(LEVELS), 2) << "sent again though nothing changed";
  EXPECT_EQ(ScoresSentTo(RANDOM), 2);

  // The menu is entered a third time below, now without an account, so the count has to stay at 2.
  signIn.account.reset();
  shell->MoveTo(ScreenId::LevelSelect);
  shell->MoveTo(ScreenId::MainMenu);
  EXPECT_EQ(ScoresSentTo(LEVELS), 2) << "nothing sent while signed out";
}

TEST_F(PlayServicesTest, StartSignsInSilentlyWithAnAccountElseAsks) {
  for (bool hasAccount : {false, true}) {
    SCOPED_TRACE(hasAccount);
    Fresh();
    // Both recorders are replaced because their call counts and account would otherwise carry over
    // from the previous case.
    signIn = ScriptedSignIn();
    games = RecordingGames();
    if (hasAccount) signIn.account = PlayAccount{"robin"};
    StartToMenu();
    Advance(FRAME_MS);
    EXPECT_TRUE(signIn.initialised);
    EXPECT_EQ(signIn.options.iosClientId, "noid");
    EXPECT_TRUE(signIn.options.gamesSignIn);
    EXPECT_FALSE(signIn.options.requestIdToken || signIn.options.requestProfile || signIn.options.requestEmail);
    // An account already there means no sign-in request and the games service initialised at once;
    // without one it is the other way round.
    EXPECT_EQ(signIn.signInCalls, hasAccount ? 0 : 1);
    EXPECT_EQ(games.initialised, hasAccount ? 1 : 0);
    EXPECT_EQ(shell->signInSituation, hasAccount ? "true" : "false");
    // The name is taken from sign-in events only, not from an account already there.
    EXPECT_EQ(shell->playerNameForEditor, "anonymous");
  }
}

TEST_F(PlayServicesTest, PageFollowsTheSignInAtOnce) {
  OpenMenu();
  OpenPage("btn4");
  EXPECT_TRUE(shell->GPSPageOpen);
  EXPECT_TRUE(Shown("signInBtn"));
  EXPECT_FALSE(Shown("signOutBtn") || Shown("showAchivementBtn") || Shown("showLeaderBtn"));

  signIn.signInSucceeds = true;
  TapNamed("signInBtn");
  Advance(FRAME_MS);
  EXPECT_FALSE(Shown("signInBtn"));
  EXPECT_TRUE(Shown("signOutBtn") && Shown("showAchivementBtn") && Shown("showLeaderBtn"));
  EXPECT_EQ(shell->playerNameForEditor, "robin");
  // The fifth part is the player name and the sixth the sign-in flag. After signing out only the
  // flag changes, so the name "robin" stays stored.
  EXPECT_EQ(StoredPrefs(), "true_true_5_false_robin_true_0");

  TapNamed("showAchivementBtn");
  TapNamed("showLeaderBtn");
  EXPECT_EQ(games.achievementWindows, 1);
  EXPECT_EQ(games.leaderboardWindows, 1);

  TapNamed("signOutBtn");
  Advance(FRAME_MS);
  EXPECT_TRUE(Shown("signInBtn"));
  EXPECT_FALSE(Shown("signOutBtn") || Shown("showAchivementBtn") || Shown("showLeaderBtn"));
  EXPECT_EQ(StoredPrefs(), "true_true_5_false_robin_false_0");
}

TEST_F(PlayServicesTest, FailedSignInKeepsThePageAndTheFlag) {
  OpenMenu();
  OpenPage("btn4");
  // Nothing sets signInSucceeds here, so the tap ends in a failed sign-in, which must leave the
  // stored string exactly as it was.
  const std::string before = StoredPrefs();
  TapNamed("signInBtn");
  Advance(FRAME_MS);
  EXPECT_TRUE(Shown("signInBtn"));
  EXPECT_FALSE(Shown("signOutBtn"));
  EXPECT_EQ(StoredPrefs(), before);
}

// --- our own services, in the whole shell --------------------------------------------------------

constexpr int64_t SOME_DAY = 1766448000;  // 23 dec 2025

// Runs the shell on the local sign-in and games services. RestartLocal, unlike Fresh, leaves the
// database files in place, so what a test finds after it is what was really stored.
class LocalServicesTest : public PlayServicesTest {
 protected:
  void StartLocal() {
    Prefill(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, "[]");  // opens the database
    // Both services work on *recording, so it has to exist by now, and the shell built next is
    // handed both of them.
    localSignIn = std::make_unique<LocalSignInService>(*recording, "Ada Lovelace");
    localGames = std::make_unique<LocalGamesService>(*recording, [] { return SOME_DAY; });
    shell = std::make_unique<AppShell>(
        AppServices{*recording, sound, web, clipboard, *localSignIn, *localGames, random, qr, cameraRoll}, PlugGameParts);
    StartToMenu();
    // Gives the sign-in window time to fade in; its buttons ignore taps until then.
    Advance(300);
  }
  void RestartLocal() {
    // Users go before what they use: the shell, then the services, then the recorder they write
    // through, then the database.
    shell.reset();
    localGames.reset();
    localSignIn.reset();
    recording.reset();
    sqlite.reset();
    now = 0;
    StartLocal();
  }
  // The shell belongs to the base fixture, whose members are destroyed after this class's own.
  // Without this reset the two services would be gone while the shell still refers to them.
  ~LocalServicesTest() override { shell.reset(); }

  std::unique_ptr<LocalSignInService> localSignIn;
  std::unique_ptr<LocalGamesService> localGames;
};

TEST_F(LocalServicesTest, SignInWindowOnEveryStartUntilAccepted) {
  StartLocal();
  ASSERT_TRUE(Shown("signInWindow"));
  TapNamed("notNowBtn");
  Advance(FRAME_MS);
  EXPECT_FALSE(Find("signInWindow"));
  EXPECT_FALSE(localSignIn->CurrentAccount());

  RestartLocal();
  ASSERT_TRUE(Shown("signInWindow")) << "asked again on the next start";
  TapNamed("signInAsBtn");
  Advance(FRAME_MS);
  EXPECT_FALSE(Find("signInWindow"));
  EXPECT_EQ(shell->playerNameForEditor, "Ada Lovelace");
  EXPECT_EQ(shell->signInSituation, "true");

  RestartLocal();
  EXPECT_FALSE(Find("signInWindow")) << "remembered: signed in silently";
  ASSERT_TRUE(localSignIn->CurrentAccount());
  EXPECT_EQ(shell->playerNameForEditor, "Ada Lovelace");
}

TEST_F(LocalServicesTest, ShellClosesWhileTheSignInWindowShows) {
  StartLocal();
  ASSERT_TRUE(Shown("signInWindow"));
  shell.reset();
  // The services outlive the shell: asking them again shows nothing and fails quietly.
  localSignIn->SignIn();
  localGames->ShowAchievements();
  // The shell no longer collects events, so the outcome of the SignIn call above is still waiting
  // as the last entry.
  const auto events = localSignIn->TakeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, SignInEventKind::SignInFailure);
}

TEST_F(LocalServicesTest, BackKeyClosesTheSignInWindowWithoutLeaving) {
  StartLocal();
  ASSERT_TRUE(Shown("signInWindow"));
  // On the bare menu this key would ask to quit; with the window open it closes only the window,
  // and no account is set.
  Back();
  EXPECT_FALSE(shell->WantsQuit());
  EXPECT_FALSE(Find("signInWindow"));
  EXPECT_FALSE(localSignIn->CurrentAccount());
}

TEST_F(LocalServicesTest, ResultsKeptInTheirOwnStoreAndShownInWindows) {
  PrefillCompleted(23);
  StartLocal();
  TapNamed("signInAsBtn");
  Advance(FRAME_MS);
  RestartLocal();  // the menu entry of a signed-in start sends the results
  // 23 finished levels give two achievements, so the second carries the unlock time and the third
  // has none.
  EXPECT_EQ(localGames->Best(LEVELS), 23);
  EXPECT_EQ(localGames->Best(RANDOM), 0);
  EXPECT_EQ(localGames->UnlockedAt(AchievementId(2)), SOME_DAY);
  EXPECT_FALSE(localGames->UnlockedAt(AchievementId(3)));
  EXPECT_TRUE(Stored(PLAY_GAMES_STORE, PLAY_TABLE_FIELD).has_value());

  Advance(OPENING_MS);
  OpenPage("btn4");
  TapNamed("showAchivementBtn");
  Advance(300);
  ASSERT_TRUE(Shown("achievementsWindow"));
  Back();
  EXPECT_FALSE(Find("achievementsWindow"));
  EXPECT_TRUE(Menu().PageOpen()) << "the back key closed the window only";
  EXPECT_FALSE(shell->WantsQuit());

  TapNamed("showLeaderBtn");
  ASSERT_TRUE(Shown("leaderboardsWindow"));
  Advance(300);
  TapNamed("closeWindowBtn");
  EXPECT_FALSE(Find("leaderboardsWindow"));
}

TEST_F(LocalServicesTest, WindowButtonsWaitForTheFadeInSoADoubleTapLeavesThemOpen) {
  StartLocal();
  TapNamed("notNowBtn");
  Advance(OPENING_MS);
  OpenPage("btn4");
  // The second tap of a double tap on the page's button lands on the new window's button.
  TapNamed("signInBtn");
  // No time passes between the two taps, so the window's buttons are still fading in and this one
  // must not count.
  TapNamed("notNowBtn");
  EXPECT_TRUE(Find("signInWindow"));
  Advance(300);
  TapNamed("signInAsBtn");
  Advance(FRAME_MS);
  EXPECT_FALSE(Find("signInWindow"));
  EXPECT_TRUE(localSignIn->CurrentAccount());

  TapNamed("showAchivementBtn");
  TapNamed("closeWindowBtn");
  EXPECT_TRUE(Find("achievementsWindow"));
  Advance(300);
  TapNamed("closeWindowBtn");
  EXPECT_FALSE(Find("achievementsWindow"));
}

// --- the local games table on its own -------------------------------------------------------------

class LocalGamesTable : public PlayServicesTest {};

TEST_F(LocalGamesTable, KeepsBestsAndFirstUnlocksAndIgnoresWhatItDoesNotKnow) {
  Prefill(PLAY_GAMES_STORE, PLAY_TABLE_FIELD, "[]");  // opens the database
  // The service's clock reads this variable by reference, so changing it to 200 moves the time of
  // the second unlock, which must not replace the first time of 100.
  int64_t clock = 100;
  {
    LocalGamesService g(*recording, [&] { return clock; });
    g.SubmitScore(LEVELS, 50, "score", true);
    EXPECT_FALSE(g.Best(LEVELS)) << "dropped before the service is initialised";
    g.Initialise();
    g.SubmitScore(LEVELS, 7, "score", true);
    // A lower score after a higher one leaves the best at 7.
    g.SubmitScore(LEVELS, 5, "score", true);
    g.SubmitScore("someone.else", 9, "score", true);
    g.UnlockAchievement(AchievementId(1), true);
    clock = 200;
    g.UnlockAchievement(AchievementId(1), true);
    g.UnlockAchievement("someone.else", true);
    EXPECT_EQ(g.Best(LEVELS), 7);
    EXPECT_FALSE(g.Best("someone.else"));
  }
  // A second service on the same database proves the values were stored. Its clock gives 0, so the
  // 100 expected below can only come from the store.
  LocalGamesService again(*recording, [] { return int64_t(0); });
  again.Initialise();
  EXPECT_EQ(again.Best(LEVELS), 7);
  EXPECT_EQ(again.UnlockedAt(AchievementId(1)), 100);
  EXPECT_FALSE(again.UnlockedAt("someone.else"));
}

TEST_F(LocalGamesTable, DamagedStoredValuesReadAsNothingStored) {
  // From top to bottom: text that is not JSON, an array instead of an object, members of the wrong
  // type, a number written as a string, and 2^64 - 1, which does not fit a signed 64-bit score.
  const char* damaged[] = {"", "garbage{", "[1,2]", R"({"best":[1],"unlocked":"x"})",
                           R"({"best":{"tirvo.leaderboard.levels":"12"}})",
                           R"({"best":{"tirvo.leaderboard.levels":18446744073709551615}})"};
  for (const char* value : damaged) {
    SCOPED_TRACE(value);
    Prefill(PLAY_GAMES_STORE, PLAY_TABLE_FIELD, value);
    Prefill(PLAY_GAMES_STORE, PLAY_ACCOUNT_FIELD, value);
    LocalGamesService g(*recording, [] { return int64_t(1); });
    g.Initialise();
    EXPECT_FALSE(g.Best(LEVELS));
    // A damaged value must not block later writes: the next score is taken as if the table were
    // empty.
    g.SubmitScore(LEVELS, 3, "score", true);
    EXPECT_EQ(g.Best(LEVELS), 3);
    LocalSignInService s(*recording, "ada");
    s.Initialise({});
    EXPECT_FALSE(s.CurrentAccount());
  }
}

TEST(PlayGamesArt, SignInLabelAndDates) {
  EXPECT_EQ(SignInLabel("Ada"), "sign in as Ada");
  EXPECT_EQ(SignInLabel(""), "sign in");
  // The name is cut to 15 characters plus an ellipsis; in the next line each invalid UTF-8 byte
  // becomes one question mark.
  EXPECT_EQ(SignInLabel("Maximiliana Abercrombie"), "sign in as Maximiliana Abe\u2026");
  EXPECT_EQ(SignInLabel("\xff\xfe"), "sign in as ??");
  EXPECT_EQ(ShortDate(SOME_DAY), "23 dec 2025");
  EXPECT_EQ(ShortDate(0), "1 jan 1970");
  // One second before the epoch belongs to the previous day, so the day count has to round down;
  // cutting toward zero would give day 0 again.
  EXPECT_EQ(ShortDate(-1), "31 dec 1969");
}

}  // namespace
}  // namespace tirvo::testing
