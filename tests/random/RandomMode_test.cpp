// Random mode scenarios: own solves and eye replays against the score, its store and leaderboard,
// failed and stalled eye searches, back from every state, and new levels on the shared stage.
#include "app/GameParts.h"
#include "shell/ShellFixture.h"

#include <optional>

#include "engine/Connection.h"
#include "engine/Player.h"
#include "platform/Config.h"
#include "platform/TextField.h"
#include "random/PathSolver.h"
#include "random/RandomModeScreen.h"

namespace tirvo::testing {
namespace {

// 0.5 until armed with a seed: start-up stays as the other scenarios know it, and the levels made
// afterwards do not depend on how many numbers start-up took.
class ArmedRandom final : public RandomSource {
 public:
  double Next() override { return seeded ? seeded->Next() : 0.5; }
  std::optional<SeededRandomSource> seeded;
};

AppKey KeyFor(char letter) {
  switch (letter) {
    case 'F': return AppKey::DirF;
    case 'B': return AppKey::DirB;
    case 'L': return AppKey::DirL;
    case 'R': return AppKey::DirR;
    case 'U': return AppKey::DirU;
    default: return AppKey::DirD;
  }
}

class RandomMode : public ShellFixture {
 protected:
  void Start(uint64_t seed = 11) {
    if (!sqlite) {
      sqlite = std::make_unique<desktop::SqliteStore>(DatabasePath());
      recording = std::make_unique<RecordingStore>(*sqlite);
    }
    armed.seeded.reset();
    shell = std::make_unique<AppShell>(AppServices{*recording, sound, web, clipboard, signIn, games, armed, qr, cameraRoll}, PlugGameParts);
    StartToMenu();
    armed.seeded.emplace(seed);
  }

  // Enters the screen and waits for the entry animation to make the first level.
  void Enter() {
    shell->MoveTo(ScreenId::RandomMode);
    Advance(2100);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_NE(Screen()->Level(), nullptr);
  }

  RandomModeScreen* Screen() { return dynamic_cast<RandomModeScreen*>(shell->CurrentScreenObject()); }
  PuzzleStage& Stage() { return *shell->sw; }
  Player& Cube() { return *Stage().m_Player; }
  bool Shows(const std::string& name) {
    DisplayObjectPtr o = Find(name);
    return o && o->Visible() && o->Parent() != nullptr;
  }
  std::string ScoreText() {
    auto t = std::dynamic_pointer_cast<TextField>(Find("scoreTxt"));
    return t ? t->Text() : "";
  }

  void Play() {
    TapNamed("playBtn");
    Advance(2100);
    ASSERT_TRUE(Screen()->levelOpen);
  }

  // The first swipe of a shortest way from where the cube rests (none when there is no way).
  std::optional<char> NextLetter() {
    const Connection& place = *Cube().m_Connection_Next;
    int shown = 0;
    for (int k = 1; k <= 6; ++k) shown += shell->Slot().IsIndicatorShown(k);
    auto letters = calculateShortestPath(Stage().CurrentRecord(), Cube().lolo, place.m_CenterX, place.m_CenterY, shown);
    if (!letters || letters->empty()) return std::nullopt;
    return letters->front();
  }

  // One swipe by key, then frames until the cube rests again or the goal ends the loop.
  void Swipe(char letter) {
    shell->KeyDown(KeyFor(letter));
    bool moved = false;
    for (int i = 0; i < 900; ++i) {
      Advance(FRAME_MS);
      if (!Stage().FrameLoopRunning()) return;
      if (Cube().moving || Cube().Rolling()) moved = true;
      else if (moved && Cube().commandable) return;
    }
    FAIL() << "the swipe " << letter << " did not end at rest";
  }

  // The player's own way to the goal, one swipe at a time; then the completion runs out.
  void SolveBySwipes() {
    for (int i = 0; i < 60 && Stage().FrameLoopRunning(); ++i) {
      const std::optional<char> letter = NextLetter();
      ASSERT_TRUE(letter) << "no way on from where the cube rests";
      Swipe(*letter);
    }
    ASSERT_FALSE(Stage().FrameLoopRunning());
    Advance(1300);  // 100 ms to the completion call, 1 s of the background's return
  }

  void WaitForReplayEnd() {
    for (int i = 0; i < 3000 && Stage().FrameLoopRunning() && Stage().animated; ++i) Advance(FRAME_MS);
  }

  ArmedRandom armed;
};

TEST_F(RandomMode, OwnSolveCountsOnceStoresSubmitsAndSurvivesARestart) {
  Prefill(AppShell::USER_STORE, AppShell::USER_FIELD, "true_true_5_false_anonymous_true_4");
  signIn.account = PlayAccount{"robin"};
  Start();
  shell->MoveTo(ScreenId::RandomMode);
  // Filled while hidden; it shows with the first level.
  EXPECT_EQ(ScoreText(), "your score: 4");
  EXPECT_FALSE(Shows("scoreTxt"));
  EXPECT_FALSE(Shows("playBtn"));
  Advance(2100);
  ASSERT_NE(Screen()->Level(), nullptr);
  EXPECT_TRUE(Shows("scoreTxt"));
  EXPECT_TRUE(Shows("playBtn"));
  EXPECT_TRUE(Shows("createBtn"));
  EXPECT_FALSE(Shows("logo"));

  Play();
  for (const char* name : {"playBtn", "createBtn", "scoreTxt", "difficultyMC", "scoreCard", "previewLayer"})
    EXPECT_FALSE(Shows(name)) << name;
  EXPECT_TRUE(Shows("eyeBtn"));
  EXPECT_TRUE(Shows("quitBtn8"));
  Advance(2000);  // the 4 s fade that began with play
  EXPECT_NEAR(MusicVolume(), 1.0, 1e-6);
  games.scores.clear();
  const int writesBefore = recording->WritesTo(AppShell::USER_STORE);
  SolveBySwipes();

  EXPECT_EQ(shell->userRandomScore, 5);
  EXPECT_EQ(ScoreText(), "your score: 5");
  EXPECT_EQ(Played(SoundId::Dropped).size(), 1u);
  EXPECT_EQ(recording->WritesTo(AppShell::USER_STORE), writesBefore + 1);
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_anonymous_true_5");
  bool sent = false;
  for (const auto& s : games.scores) sent |= s.leaderboard == config::LEADERBOARD_RANDOM_ID && s.score == 5;
  EXPECT_TRUE(sent);
  // A solved level is not offered again.
  EXPECT_FALSE(Shows("playBtn"));
  EXPECT_TRUE(Shows("createBtn"));
  EXPECT_TRUE(Shows("quitBtn8"));
  EXPECT_FALSE(Screen()->levelOpen);
  Advance(1000);
  EXPECT_NEAR(MusicVolume(), 0.0, 1e-6);

  Restart();
  StartToMenu();
  EXPECT_EQ(shell->userRandomScore, 5);
}

TEST_F(RandomMode, AFailedScoreWriteKeepsTheScoreAndBringsTheWarning) {
  Start();
  Enter();
  Play();
  sqlite->InjectWriteFailures(1);
  SolveBySwipes();
  EXPECT_EQ(shell->userRandomScore, 1);
  EXPECT_EQ(ScoreText(), "your score: 1");
  EXPECT_TRUE(shell->anyWraning);
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_anonymous_false_0");
  Back();
  for (int i = 0; i < 40 && shell->CurrentScreen() == ScreenId::RandomMode; ++i) Advance(FRAME_MS);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  EXPECT_TRUE(shell->WarningShown());
}

TEST_F(RandomMode, EyeReplaySolvesFromWhereTheCubeRestsAndNeverCounts) {
  Start();
  Enter();
  for (int ownSwipes : {0, 2}) {
    SCOPED_TRACE(ownSwipes);
    Play();
    EXPECT_TRUE(Shows("eyeBtn"));
    for (int i = 0; i < ownSwipes && Stage().FrameLoopRunning(); ++i) {
      const std::optional<char> letter = NextLetter();
      ASSERT_TRUE(letter);
      shell->KeyDown(KeyFor(*letter));
      Advance(3 * FRAME_MS);
      EXPECT_FALSE(Shows("eyeBtn")) << "hidden while the cube rolls";
      Swipe(*letter);
    }
    ASSERT_TRUE(Stage().FrameLoopRunning()) << "pick a level that the first swipes do not solve";
    EXPECT_TRUE(Shows("eyeBtn")) << "back when the run has ended";
    EXPECT_EQ(Cube().lolo == -1, ownSwipes == 0);

    TapNamed("eyeBtn");
    EXPECT_TRUE(Stage().animated);
    EXPECT_FALSE(Shows("eyeBtn"));
    WaitForReplayEnd();
    EXPECT_FALSE(Shows("eyeBtn")) << "the eye answers once per level";
    ASSERT_FALSE(Stage().FrameLoopRunning()) << "the replay reached the goal";
    Advance(1300);
    EXPECT_EQ(shell->userRandomScore, 0);
    EXPECT_EQ(ScoreText(), "your score: 0");
    EXPECT_FALSE(Shows("playBtn"));
    TapNamed("createBtn");
    EXPECT_TRUE(Shows("playBtn"));
  }
  EXPECT_EQ(Played(SoundId::Dropped).size(), 2u);
}

TEST_F(RandomMode, FailedEyeSearchLeavesTheLevelToCountForTheOwnSolve) {
  Start();
  Enter();
  Play();
  // A goal that no search reaches, seen by the eye only (the stage's marker keeps the real one).
  LevelRecord& record = Stage().MAP[static_cast<size_t>(Stage().s_MapIter)];
  const LevelPoint goal = record.goal;
  record.goal = {5, 6, "U"};
  TapNamed("eyeBtn");
  EXPECT_FALSE(Stage().animated);
  EXPECT_FALSE(Shows("eyeBtn"));
  EXPECT_EQ(Screen()->Log().back(), "there is a problem....");
  record.goal = goal;

  const std::optional<char> letter = NextLetter();
  ASSERT_TRUE(letter);
  Swipe(*letter);
  if (Stage().FrameLoopRunning()) {
    EXPECT_TRUE(Shows("eyeBtn")) << "shown again when the next run ends";
  }
  SolveBySwipes();
  EXPECT_EQ(shell->userRandomScore, 1);
}

TEST_F(RandomMode, StalledReplayHandsTheCubeBackUnmarked) {
  Start();
  Enter();
  Play();
  const std::optional<char> first = NextLetter();
  ASSERT_TRUE(first);
  Swipe(*first);
  ASSERT_TRUE(Stage().FrameLoopRunning());
  // The eye is sent back to the start: its replay ends there, off the goal, and issues nothing more.
  LevelRecord& record = Stage().MAP[static_cast<size_t>(Stage().s_MapIter)];
  const LevelPoint goal = record.goal;
  record.goal = record.start;
  TapNamed("eyeBtn");
  ASSERT_TRUE(Stage().animated) << "the search found the way back to the start";
  WaitForReplayEnd();
  ASSERT_TRUE(Stage().FrameLoopRunning());
  EXPECT_FALSE(Stage().animated);
  EXPECT_TRUE(Shows("eyeBtn"));
  EXPECT_TRUE(Screen()->EyeAnswers());
  record.goal = goal;

  SolveBySwipes();
  EXPECT_EQ(shell->userRandomScore, 1);
}

TEST_F(RandomMode, BackFromALevelReturnsToThePanelWithTheSameLevel) {
  enum class When { Intro, PlayingButton, PlayingKey };
  Start();
  Enter();
  const LevelRecord level = shell->editorMap.front();
  for (When when : {When::Intro, When::PlayingButton, When::PlayingKey}) {
    SCOPED_TRACE(static_cast<int>(when));
    const size_t closes = Played(SoundId::Close).size();
    const size_t records = Stage().MAP.size();
    TapNamed("playBtn");
    if (when == When::Intro) {
      Advance(600);  // the build has begun, the level is not on the stage yet
      EXPECT_FALSE(Shows("quitBtn8"));
      Back();
    } else {
      Advance(2100);
      ASSERT_TRUE(Screen()->levelOpen);
      Advance(2000);
      if (when == When::PlayingButton) TapNamed("quitBtn8");
      else Back();
    }
    EXPECT_FALSE(Screen()->levelOpen);
    EXPECT_FALSE(Screen()->InIntro());
    EXPECT_EQ(Played(SoundId::Close).size(), closes + 1);
    EXPECT_TRUE(Shows("playBtn"));
    EXPECT_TRUE(Shows("createBtn"));
    EXPECT_TRUE(Shows("previewLayer"));
    EXPECT_FALSE(Shows("eyeBtn"));
    EXPECT_FALSE(Shows("blackDot"));
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shell->Slot().IndicatorOnScreen(k));
    Advance(2000);
    // Nothing of the level is left on screen, also when its build was still going on.
    EXPECT_EQ(Stage().m_Layer_Root->Parent(), nullptr);
    EXPECT_NEAR(MusicVolume(), 0.0, 1e-6);
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::RandomMode);
    // Played again, it is the same record.
    ASSERT_EQ(Stage().MAP.size(), records + 1);
    EXPECT_EQ(Stage().MAP.back(), level);
  }
  EXPECT_EQ(shell->editorMap.front(), level);
}

TEST_F(RandomMode, BackKeyOnThePanelLeavesForTheMainMenuItsPanelFromTheLeft) {
  Start();
  shell->MoveTo(ScreenId::RandomMode);
  Advance(500);
  // While the panel slides in the key does nothing here, and never leaves the app.
  Back();
  EXPECT_FALSE(shell->WantsQuit());
  Advance(1600);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::RandomMode);
  ASSERT_NE(Screen()->Level(), nullptr);

  const size_t closes = Played(SoundId::Close).size();
  Back();
  EXPECT_EQ(Played(SoundId::Close).size(), closes + 1);
  Back();  // no longer answered once leaving
  EXPECT_EQ(Played(SoundId::Close).size(), closes + 1);
  for (int i = 0; i < 40 && shell->CurrentScreen() == ScreenId::RandomMode; ++i) Advance(FRAME_MS);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::MainMenu);
  EXPECT_FALSE(shell->WantsQuit());
  DisplayObjectPtr menu = Find("menu");
  ASSERT_TRUE(menu);
  EXPECT_LT(menu->X(), 0);
  EXPECT_FALSE(Find("quitBtn8"));
}

TEST_F(RandomMode, BackDuringTheCompletionIsIgnored) {
  Start();
  Enter();
  Play();
  TapNamed("eyeBtn");
  WaitForReplayEnd();
  ASSERT_FALSE(Stage().FrameLoopRunning());
  Advance(300);  // the completion has begun
  Back();
  Advance(1000);
  EXPECT_FALSE(Shows("playBtn")) << "the solved level cannot be played again";
  EXPECT_TRUE(Shows("createBtn"));
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::RandomMode);
}

TEST_F(RandomMode, ASourceThatNeverLetsAShapePassEndsTheGenerationNotTheGame) {
  Start();
  armed.seeded.reset();  // 0.5 every time: cells are chosen but never linked
  shell->MoveTo(ScreenId::RandomMode);
  Advance(2100);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->Level(), nullptr);
  EXPECT_FALSE(Shows("playBtn"));
  EXPECT_TRUE(Shows("createBtn"));
  EXPECT_TRUE(Shows("quitBtn8"));
  armed.seeded.emplace(3);
  TapNamed("createBtn");
  ASSERT_NE(Screen()->Level(), nullptr);
  EXPECT_TRUE(Shows("playBtn"));
}

TEST_F(RandomMode, EveryNewLevelIsAFreshRecordAppendedToTheStage) {
  Start();
  Enter();
  std::vector<LevelRecord> played;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) TapNamed("createBtn");
    ASSERT_TRUE(Shows("playBtn"));
    const LevelRecord level = shell->editorMap.front();
    for (const LevelRecord& earlier : played) EXPECT_NE(level, earlier);
    Play();
    EXPECT_EQ(Stage().s_MapIter, static_cast<int>(Stage().MAP.size()) - 1);
    EXPECT_EQ(Stage().CurrentRecord(), level);
    played.push_back(level);
    TapNamed("quitBtn8");
  }
  ASSERT_GE(Stage().MAP.size(), 3u);
  EXPECT_TRUE(std::equal(played.begin(), played.end(), Stage().MAP.end() - 3));
}

}  // namespace
}  // namespace tirvo::testing

namespace tirvo::testing {
namespace {

// Left in the middle of any of its animations, nothing of the screen runs on.
TEST_F(RandomMode, LeftAtAnyPointNothingOfTheScreenRunsOn) {
  Start();
  PrepareLeaving();
  struct Case {
    const char* what;
    std::function<void()> action;  // once the first level shows
    std::initializer_list<int64_t> moments;
  };
  const Case cases[] = {
      {"entry", nullptr, {0}},
      {"play", [this] { TapNamed("playBtn"); }, {0, 400, 1000, 1300, 1800, 2500}},
      {"eye", [this] { TapNamed("playBtn"); Advance(2100); TapNamed("eyeBtn"); }, {0, 300, 1500}},
      {"solved by the eye", [this] { TapNamed("playBtn"); Advance(2100); TapNamed("eyeBtn"); WaitForReplayEnd(); },
       {0, 500}},
      {"back from the level", [this] { TapNamed("playBtn"); Advance(2100); Back(); }, {0}},
      {"back from the panel", [this] { Back(); }, {0, 300}},
  };
  // The entry's own moments: the slide, the logo's fade, the first generation.
  for (int64_t at : {0, 500, 1200, 1800}) {
    shell->MoveTo(ScreenId::RandomMode);
    Advance(at);
    LeaveAndCheck("entry + " + std::to_string(at) + " ms");
  }
  for (const Case& c : cases) {
    for (int64_t at : c.moments) {
      shell->MoveTo(ScreenId::RandomMode);
      Advance(2100);
      ASSERT_NE(Screen()->Level(), nullptr);
      if (c.action) c.action();
      Advance(at);
      LeaveAndCheck(std::string(c.what) + " + " + std::to_string(at) + " ms");
    }
  }
}

}  // namespace
}  // namespace tirvo::testing
