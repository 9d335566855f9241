// Campaign scenarios: the level intro and the back key, solving levels by real swipes, the score list.
#include "shell/ShellFixture.h"

#include "engine/BuiltinLevels.h"
#include "engine/SwipeSolver.h"
#include "platform/Clip.h"
#include "shell/CampaignScreen.h"
#include "shell/LevelSelectScreen.h"
#include "shell/PlayerPrefs.h"

namespace tirvo::testing {
namespace {

// Each test seeds a score list, opens the campaign on a chosen level and steps time by frames
// until a condition holds. A new Dropped sound is the sign that a level was solved, so the helpers
// compare the count of those sounds with one taken before the first swipe.
class Campaign : public ShellFixture {
 protected:
  // A run with the first `completed` levels solved, entering the campaign on level index `level`.
  void StartLevel(int completed, unsigned level) {
    // The list is stored before StartToMenu so the run starts with it. With `completed` 5, entries
    // 0 to 4 hold 1 and the rest 0; `completed` must not exceed SCORE_ENTRIES, as the index is
    // unchecked.
    std::vector<double> scores(AppShell::SCORE_ENTRIES, 0.0);
    for (int i = 0; i < completed; ++i) scores[i] = 1;
    Prefill(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, prefs::FormatScoreList(scores));
    StartToMenu();
    // Zero-based, so index 0 shows as "1" on the badge. It is set before MoveTo so the screen
    // opens on this level.
    shell->selectedLevel = level;
    shell->MoveTo(ScreenId::Campaign);
  }
  // Null whenever another screen is current, for instance once the campaign has gone back to the
  // list.
  CampaignScreen* Game() { return dynamic_cast<CampaignScreen*>(shell->CurrentScreenObject()); }

  // Runs the intro until the quit button is live; false if it never is.
  bool UntilPlaying() {
    // The check comes before the step, so a level already playing returns without advancing time.
    // Game() is fetched again each frame because the screen can change meanwhile.
    for (int i = 0; i < 300; ++i) {
      if (Game() && Game()->QuitLive()) return true;
      Advance(FRAME_MS);
    }
    return false;
  }
  bool AnyIndicatorShown() const {
    for (int k = 1; k <= 6; ++k)
      if (shell->Slot().IndicatorOnScreen(k)) return true;
    return false;
  }

  // Runs frames until the cube has stood still for longer than a roll takes, or the level ended.
  void UntilRest(size_t drops) {
    // Rest means 15 frames in a row with an unchanged position; one moved frame sets the count
    // back to 0. `drops` is the count before the level was solved, so a new Dropped sound ends the
    // wait early. Running out of the 900 frames is not reported here.
    Point last = shell->sw->CubeStagePosition();
    int still = 0;
    for (int i = 0; i < 900 && still < 15 && Played(SoundId::Dropped).size() == drops; ++i) {
      Advance(FRAME_MS);
      const Point p = shell->sw->CubeStagePosition();
      still = (p.x == last.x && p.y == last.y) ? still + 1 : 0;
      last = p;
    }
  }

  // Plays the level's shortest solution with the hex keys, each swipe once the cube rests.
  void SolveByKeys() {
    auto solution = SwipeSolver().Solve(BuiltinLevels().at(shell->selectedLevel));
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(solution && solution->solved);
    const size_t drops = Played(SoundId::Dropped).size();
    for (char letter : solution->path) {
      ASSERT_EQ(Played(SoundId::Dropped).size(), drops) << "solved early";
      // The key is DirF plus the direction's index, so the direction keys must stay consecutive
      // and in the order DirFromLetter numbers them.
      shell->KeyDown(static_cast<AppKey>(static_cast<int>(AppKey::DirF) + DirFromLetter(std::string(1, letter))));
      UntilRest(drops);
    }
    ASSERT_EQ(Played(SoundId::Dropped).size(), drops + 1) << "the level was not solved by " << solution->path;
  }
};

TEST_F(Campaign, IntroTakesNoBackKeyThenPlayQuitsToTheList) {
  StartLevel(0, 0);
  ASSERT_TRUE(Game());
  const CampaignArt& art = Game()->Art();
  EXPECT_EQ(art.quitBtn->Alpha(), 0);
  Advance(1000);
  EXPECT_EQ(art.btnHexagon->X(), 160);
  EXPECT_EQ(art.levelTxt->Text(), "1");
  EXPECT_EQ(shell->sw->View()->Alpha(), 0);

  Advance(500);
  Back();
  // The same 600 ms is enough for a quit to reach the list further down, so a back key heard
  // during the intro would show here.
  Advance(600);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
  EXPECT_TRUE(Played(SoundId::Close).empty());
  EXPECT_FALSE(shell->WantsQuit());
  EXPECT_NEAR(MusicVolume(), 0.2, 1e-6) << "entry fades the music to 0.2 in 2 s";

  ASSERT_TRUE(UntilPlaying());
  EXPECT_EQ(art.levelTxt->Text(), "");
  EXPECT_EQ(shell->sw->View()->Alpha(), 1);
  EXPECT_TRUE(shell->sw->FrameLoopRunning());
  ASSERT_TRUE(Game()->Tutorial());
  EXPECT_EQ(Game()->Tutorial()->Name(), "tut1");
  // UntilPlaying returns on the first frame the quit button is live, so the badge, the button's
  // alpha and the music get time to reach their end values.
  Advance(2500);
  EXPECT_EQ(art.btnHexagon->Y(), 43);
  EXPECT_EQ(art.btnHexagon->ScaleX(), 0.7);
  EXPECT_EQ(art.quitBtn->Alpha(), 1);
  EXPECT_NEAR(MusicVolume(), 1, 1e-6);

  Back();
  EXPECT_EQ(Played(SoundId::Close).size(), 1u);
  EXPECT_FALSE(shell->sw->FrameLoopRunning());
  EXPECT_EQ(Find("tut1"), nullptr);
  Advance(600);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  // With the 600 ms above this makes 2100 ms since the back key, just past the 2 s fade.
  Advance(1500);
  EXPECT_NEAR(MusicVolume(), 0, 1e-6) << "quitting fades the music out in 2 s";
  EXPECT_FALSE(shell->WantsQuit());
}

TEST_F(Campaign, SolvingALevelRecordsItAndOpensTheNext) {
  StartLevel(0, 0);
  ASSERT_TRUE(UntilPlaying());
  // Counted after the level has started, so the difference covers the solve alone.
  const int writes = recording->WritesTo(AppShell::LEVEL_STORE);
  SolveByKeys();
  EXPECT_EQ(shell->scoreArray[0], 1);
  EXPECT_EQ(recording->WritesTo(AppShell::LEVEL_STORE), writes + 1);
  auto stored = prefs::ParseScoreList(Stored(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or(""));
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[0], 1);
  EXPECT_EQ((*stored)[1], 0);
  EXPECT_FALSE(Game()->QuitLive());
  EXPECT_FALSE(Game()->Tutorial());
  EXPECT_FALSE(AnyIndicatorShown());
  EXPECT_FALSE(shell->WarningShown());

  // The closing animation, then the next level's badge and intro; the back key does nothing
  // until the next level plays.
  for (int i = 0; i < 26; ++i) {
    Back();
    Advance(100);
  }
  EXPECT_TRUE(Played(SoundId::Close).empty());
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
  EXPECT_EQ(shell->selectedLevel, 1u);
  EXPECT_EQ(Game()->Art().levelTxt->Text(), "2");
  EXPECT_EQ(Game()->Art().btnHexagon->Y(), 320);
  // The badge is still short of its last frame, so the back presses that follow begin inside the
  // second level's intro.
  EXPECT_LT(Game()->Art().btnHexagon->CurrentFrame(), BADGE_FRAMES);
  // QuitLive is tested before each press, so the loop stops without sending a back key to the
  // playing level, which would quit it. The limit on `now` keeps a stuck intro from hanging the
  // test.
  while (Game() && !Game()->QuitLive() && Played(SoundId::Close).empty() && now < 20000) {
    Back();
    Advance(FRAME_MS);
  }
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::Campaign);
  EXPECT_TRUE(Played(SoundId::Close).empty());
  ASSERT_TRUE(UntilPlaying());
  ASSERT_TRUE(Game()->Tutorial());
  EXPECT_EQ(Game()->Tutorial()->Name(), "tut2");
}

TEST_F(Campaign, CreatorLineNamesTheLevelShowing) {
  StartLevel(70, 65);
  ASSERT_TRUE(UntilPlaying());
  EXPECT_EQ(Game()->Art().nameTxt->Text(), "by " + BuiltinLevels()[65].creator.value());
  SolveByKeys();
  Advance(2600);
  ASSERT_EQ(shell->selectedLevel, 66u);
  EXPECT_EQ(Game()->Art().levelTxt->Text(), "67");
  EXPECT_EQ(Game()->Art().nameTxt->Text(), "") << "the last level's creator over the next one's badge";
  ASSERT_TRUE(UntilPlaying());
  EXPECT_EQ(Game()->Art().nameTxt->Text(), "by " + BuiltinLevels()[66].creator.value());
}

TEST_F(Campaign, ALongSwipeCountsWhereverOverTheStageItEnds) {
  // Level 2 sits 88 units down in the stage; a swipe up-right from its cube ends above that.
  StartLevel(5, 1);
  ASSERT_TRUE(UntilPlaying());
  const Point from = shell->sw->CubeStagePosition();
  const double top = STAGE_TOP;
  // Confirms that the board's offset is greater than the y of 60 where the swipe ends, so the end
  // point really lies above the board.
  ASSERT_GT(shell->sw->CurrentRecord().properties.y, 60);
  const Point to{from.x + 140, 60};
  // Cube positions are in stage units, while pointer events also need STAGE_TOP added to y.
  shell->PointerDown(from.x + 5, from.y + top - 20);
  shell->PointerMove(to.x, to.y + top);
  shell->PointerUp(to.x, to.y + top);
  Advance(400);
  const Point after = shell->sw->CubeStagePosition();
  EXPECT_TRUE(after.x != from.x || after.y != from.y) << "the swipe was dropped";
}

// With less motion asked for, the background stays put while the cube rolls; the level plays the same.
TEST_F(Campaign, ReducedMotionStillsTheDecorationsNotThePlay) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    // Each pass gets a new shell, and the flag is set before StartLevel so it already holds when
    // the campaign opens.
    shell.reset();
    Create();
    shell->reducedMotion = reduced;
    StartLevel(0, 0);
    ASSERT_TRUE(UntilPlaying());
    auto bg = std::dynamic_pointer_cast<Clip>(Find("bg"));
    ASSERT_TRUE(bg);
    // The highest frame seen is kept, starting from a clip's first frame, 1. The wait for rest is
    // written out here instead of calling UntilRest because the background has to be sampled on
    // every frame.
    int furthest = 1;
    const size_t drops = Played(SoundId::Dropped).size();
    auto solution = SwipeSolver().Solve(BuiltinLevels().at(0));
    ASSERT_TRUE(solution && solution->solved);
    for (char letter : solution->path) {
      shell->KeyDown(static_cast<AppKey>(static_cast<int>(AppKey::DirF) + DirFromLetter(std::string(1, letter))));
      Point last = shell->sw->CubeStagePosition();
      for (int i = 0, still = 0; i < 900 && still < 15 && Played(SoundId::Dropped).size() == drops; ++i) {
        Advance(FRAME_MS);
        furthest = std::max(furthest, bg->CurrentFrame());
        const Point p = shell->sw->CubeStagePosition();
        still = (p.x == last.x && p.y == last.y) ? still + 1 : 0;
        last = p;
      }
    }
    ASSERT_EQ(Played(SoundId::Dropped).size(), drops + 1);
    if (reduced)
      EXPECT_EQ(furthest, 1) << "the background drifted";
    else
      EXPECT_GT(furthest, 1) << "the background drifts while the cube rolls";
  }
}

TEST_F(Campaign, SolvingACompletedLevelWritesNothing) {
  // Five completed levels cover indexes 0 to 4, so index 3 already has its score.
  StartLevel(5, 3);
  ASSERT_TRUE(UntilPlaying());
  EXPECT_FALSE(Game()->Tutorial()) << "tutorials belong to levels 1 to 3";
  const int writes = recording->WritesTo(AppShell::LEVEL_STORE);
  SolveByKeys();
  EXPECT_EQ(recording->WritesTo(AppShell::LEVEL_STORE), writes);
  Advance(2600);
  EXPECT_EQ(shell->selectedLevel, 4u);
}

TEST_F(Campaign, FailedScoreWriteShowsTheWarningAtOnceAndPlayGoesOn) {
  StartLevel(0, 0);
  ASSERT_TRUE(UntilPlaying());
  // Armed only once the level is playing, so the one failure falls on the score write and not on a
  // write made while starting.
  sqlite->InjectWriteFailures(1);
  SolveByKeys();
  EXPECT_TRUE(shell->WarningShown());
  EXPECT_EQ(shell->scoreArray[0], 1) << "counts as completed for the rest of the run";
  Advance(2600);
  EXPECT_EQ(shell->selectedLevel, 1u);
  TapNamed("okBtn");
  EXPECT_FALSE(shell->WarningShown());
  EXPECT_FALSE(shell->anyWraning);
}

TEST_F(Campaign, TheLastLevelEndsOnTheList) {
  // Indexes 0 to 118 are completed, leaving only the last, 119; solving it makes the total
  // 120/120.
  StartLevel(119, 119);
  ASSERT_TRUE(UntilPlaying());
  SolveByKeys();
  Advance(2600);
  for (int i = 0; i < 60 && shell->CurrentScreen() == ScreenId::Campaign; ++i) Advance(FRAME_MS);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::LevelSelect);
  Advance(1200);
  auto* list = dynamic_cast<LevelSelectScreen*>(shell->CurrentScreenObject());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Art().totalTxt->Text(), "120/120");
  // The index stays on the last level instead of moving on to 120.
  EXPECT_EQ(shell->selectedLevel, 119u);
}

}  // namespace
}  // namespace tirvo::testing
