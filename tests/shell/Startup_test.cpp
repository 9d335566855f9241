// Start-up scenarios: the loading picture and its timing, sign-in after it, first-start stores, held links, the back key.
#include "shell/ShellFixture.h"

#include "shell/PlayerPrefs.h"

namespace tirvo::testing {
namespace {

class Startup : public ShellFixture {};

TEST_F(Startup, LoadingPictureFromFirstFrameThenMenuAfterRandomDelay) {
  struct Case {
    double random;
    int64_t menuByMs;  // 3 s + the fraction + the 0.5 s fade, after the start-up tick
  };
  for (const Case c : {Case{0.0, 3500}, Case{0.999, 4499}}) {
    SCOPED_TRACE(c.random);
    random.value = c.random;
    now = 0;
    shell.reset();
    sound = QuietSoundDevice();
    signIn = ScriptedSignIn();
    Create();
    shell->tick(0);
    ASSERT_EQ(shell->CurrentScreen(), ScreenId::Startup);
    DisplayObjectPtr loading = Find("loadingMc");
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->Alpha(), 1.0);
    // The frame shows the loading picture, not the bare ground.
    EXPECT_NE(shell->Frame().Pixel(160 * shell->Frame().Width() / 320, 250 * shell->Frame().Height() / 568),
              GROUND_COLOUR);
    Advance(2 * FRAME_MS);
    // The cube pictures exist before the fade has begun.
    EXPECT_EQ(shell->sss.size(), 1080u);
    EXPECT_TRUE(shell->sw);
    Advance(c.menuByMs - 3 * FRAME_MS);
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::Startup);
    // The sign-in window would hide the loading picture; it waits for the menu.
    EXPECT_EQ(signIn.signInCalls, 0);
    Advance(3 * FRAME_MS);
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
    EXPECT_EQ(signIn.signInCalls, 1);
    // The music loop starts with the menu, silent.
    const auto music = Played(SoundId::Music);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].volume, 0.0);
  }
}

TEST_F(Startup, FirstStartWritesTheThreeDefaultStores) {
  StartToMenu();
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_anonymous_false_0");
  EXPECT_EQ(Stored(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD), "[]");
  const auto scores = Stored(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD);
  ASSERT_TRUE(scores);
  bool repaired = true;
  const auto list = prefs::ParseScoreList(*scores, &repaired);
  ASSERT_TRUE(list);
  EXPECT_FALSE(repaired);  // exactly 180 zeros as stored
  EXPECT_EQ(std::count(list->begin(), list->end(), 0.0), 180);
  EXPECT_FALSE(shell->anyWraning);

  // A second start reads them and writes nothing.
  Restart();
  now = 0;
  recording->writes.clear();
  StartToMenu();
  EXPECT_TRUE(recording->writes.empty());
}

TEST_F(Startup, LinkDuringLoadingIsHeldUntilTheMenuShows) {
  int opened = 0;
  std::string openedWith;
  Create();
  shell->openIncomingLevel = [&] {
    ++opened;
    openedWith = shell->copiedLevelInfo;
  };
  Advance(1000);
  shell->invokeHandler({"tirvo://ABCDEF"});
  EXPECT_TRUE(shell->arg);
  Advance(2000);
  EXPECT_EQ(opened, 0);
  StartToMenu();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(openedWith, "tirvo://ABCDEF");

  // After start-up a link opens at once; an empty invoke clears the flag and opens nothing.
  shell->invokeHandler({"tirvo://XYZ"});
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(openedWith, "tirvo://XYZ");
  // As a browser hands it over: the scheme in capitals, "=" escaped, a slash added.
  shell->invokeHandler({"TIRVO://QUI%3D/"});
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(openedWith, "tirvo://QUI=");
  shell->invokeHandler({});
  EXPECT_FALSE(shell->arg);
  EXPECT_EQ(opened, 3);
}

TEST_F(Startup, LinkWithNothingToOpenItStaysHeld) {
  Create();
  shell->openIncomingLevel = nullptr;
  StartToMenu();
  shell->invokeHandler({"tirvo://QUJD"});
  Advance(5000);
  EXPECT_TRUE(shell->arg);
  EXPECT_EQ(shell->copiedLevelInfo, "tirvo://QUJD");
}

TEST_F(Startup, BackKeyLeavesOnlyFromStartupAndMenu) {
  Create();
  Advance(500);
  Back();
  EXPECT_TRUE(shell->WantsQuit());

  shell.reset();
  now = 0;
  StartToMenu();
  // From a later screen the key navigates and never leaves.
  shell->MoveTo(ScreenId::LevelSelect);
  Back();
  EXPECT_FALSE(shell->WantsQuit());
  Advance(3000);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  Advance(3000);  // let the menu open
  Back();
  EXPECT_TRUE(shell->WantsQuit());
}

}  // namespace
}  // namespace tirvo::testing
