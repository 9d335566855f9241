// The shell's machinery: fresh screens, calls to the showing screen, web answers, indicators.
#include "shell/ShellFixture.h"

#include "platform/Clip.h"
#include "shell/PlayerPrefs.h"

namespace tirvo::testing {
namespace {

// A screen that notes what reaches it.
class RecordingScreen final : public Screen {
 public:
  struct Log {
    int entered = 0, left = 0, backs = 0;
    std::vector<std::string> calls;
  };
  RecordingScreen(AppShell& shell, Log& log) : Screen(shell), m_Log(log) {}
  ScreenId Id() const override { return ScreenId::Editor; }
  void Enter() override {
    ++m_Log.entered;
    auto control = std::make_shared<Clip>(1);
    control->SetName("editorControl");
    m_Root->AddChild(control);
    auto cover = std::make_shared<Clip>(1);
    cover->SetName("editorCover");
    m_Shell.OverlayLayer().AddChild(cover);
    m_Shell.bg = cover;
  }
  void Leave() override { ++m_Log.left; }
  bool OnBack() override {
    ++m_Log.backs;
    return false;  // after the main menu the default is suppressed all the same
  }
  // Makes a level on the shared stage, handing the slot what this screen takes from it.
  void MakeLevel() {
    StageSlot& slot = m_Shell.Slot();
    slot.OnCreatorName([this](const std::optional<std::string>& creator) {
      m_Log.calls.push_back("by " + creator.value_or("-"));
    });
    slot.OnEyeButton([this](bool visible) { m_Log.calls.push_back(visible ? "eye" : "no eye"); });
    slot.MakeLevel(1, &m_Shell.editorMap.front(), 0,
                   [this](bool animated) { m_Log.calls.push_back(animated ? "solved+" : "solved"); });
  }

 private:
  Log& m_Log;
};

class ShellCore : public ShellFixture {
 protected:
  void SetUp() override {
    StartToMenu();
    shell->SetScreenFactory(ScreenId::Editor, [this](AppShell& s) { return std::make_unique<RecordingScreen>(s, log); });
  }
  RecordingScreen::Log log;
};

TEST_F(ShellCore, ScreensAreMadeAfreshAndLeftCleanly) {
  shell->MoveTo(ScreenId::Editor);
  const DisplayObjectPtr first = Find("editorControl");
  ASSERT_TRUE(first);
  EXPECT_TRUE(Find("editorCover"));
  Back();
  EXPECT_FALSE(shell->WantsQuit());
  EXPECT_EQ(log.backs, 1);

  shell->MoveTo(ScreenId::EditorMenu);
  EXPECT_EQ(log.left, 1);
  EXPECT_FALSE(Find("editorControl"));
  EXPECT_FALSE(Find("editorCover"));  // the overlay goes with the screen
  EXPECT_TRUE(shell->bg.expired());

  shell->MoveTo(ScreenId::Editor);
  EXPECT_EQ(log.entered, 2);
  EXPECT_NE(Find("editorControl"), first);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Editor);
}

// The slot routes whichever completion the stage makes to the one handler of the level, and the
// creator line and the eye button to the screen that asked; none of them outlives the screen.
TEST_F(ShellCore, StageCallsReachTheScreenThatMadeTheLevel) {
  shell->MoveTo(ScreenId::Editor);
  static_cast<RecordingScreen*>(shell->CurrentScreenObject())->MakeLevel();
  StageSlot& slot = shell->Slot();
  slot.editorLevelCompleted();
  slot.randomLevelCompleted(true);
  slot.writeCreatorName("robin");
  slot.writeCreatorName(std::nullopt);
  slot.SetEyeBtnVisible(true);
  slot.HideRandomPlayBtn();  // nobody asked for it
  EXPECT_EQ(log.calls, (std::vector<std::string>{"solved", "solved+", "by robin", "by -", "eye"}));
  shell->MoveTo(ScreenId::EditorMenu);
  slot.levelCompleted();
  slot.writeCreatorName("robin");
  slot.SetEyeBtnVisible(false);
  EXPECT_EQ(log.calls.size(), 5u);
}

TEST_F(ShellCore, WebAnswersGoOnlyToTheScreenThatAsked) {
  shell->MoveTo(ScreenId::Editor);
  int answers = 0;
  shell->Probe("http://127.0.0.1:9/", [&](const WebEvent& e) {
    ++answers;
    EXPECT_EQ(e.kind, WebEvent::Kind::Probe);
  });
  Advance(FRAME_MS);
  EXPECT_EQ(answers, 1);

  shell->RequestText("http://127.0.0.1:9/news.txt", [&](const WebEvent&) { ++answers; });
  shell->MoveTo(ScreenId::EditorMenu);
  Advance(FRAME_MS);
  EXPECT_EQ(answers, 1);
}

TEST_F(ShellCore, CameraRollAnswersComeOnALaterTickToTheScreenThatAsked) {
  shell->MoveTo(ScreenId::Editor);
  std::vector<CameraRollEvent::Kind> answers;
  const auto track = [&](int request) {
    shell->TrackCameraRoll(request, [&](const CameraRollEvent& e) { answers.push_back(e.kind); });
  };
  Picture card(320, 540);
  track(cameraRoll.AddPicture(card));
  cameraRoll.failAdds = true;
  track(cameraRoll.AddPicture(card));
  EXPECT_TRUE(answers.empty()) << "never inside the call that asked";
  Advance(FRAME_MS);
  EXPECT_EQ(answers, (std::vector{CameraRollEvent::Kind::Saved, CameraRollEvent::Kind::Failed}));

  track(cameraRoll.AddPicture(card));
  shell->MoveTo(ScreenId::EditorMenu);
  Advance(FRAME_MS);
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(ShellCore, IndicatorsShowWhatTheStageAsked) {
  shell->MoveTo(ScreenId::Editor);
  StageSlot& slot = shell->Slot();
  slot.ShowIndicator(2);
  slot.ShowIndicator(5);
  slot.ShowIndicator(9);  // no such indicator
  Advance(FRAME_MS);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(shell->Slot().IndicatorOnScreen(k), k == 2 || k == 5) << k;
  // Shown and hidden again within one frame: nothing changes on screen.
  slot.HideIndicator(2);
  slot.ShowIndicator(2);
  Advance(FRAME_MS);
  EXPECT_TRUE(shell->Slot().IndicatorOnScreen(2));
  shell->Slot().HideAllIndicators();
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shell->Slot().IndicatorOnScreen(k)) << k;
  EXPECT_FALSE(shell->Slot().IsIndicatorShown(5));
}

// End to end through the real campaign screen: the first level is solved by one swipe along R.
TEST_F(ShellCore, HexKeyRollsTheSharedStageAndTheSolveIsStored) {
  shell->selectedLevel = 0;
  shell->MoveTo(ScreenId::Campaign);
  for (int i = 0; i < 300 && !shell->sw->FrameLoopRunning(); ++i) Advance(FRAME_MS);
  ASSERT_TRUE(shell->sw->FrameLoopRunning());
  Advance(200);  // the indicators are set on the loop's first frames
  EXPECT_EQ(shell->scoreArray[0], 0.0);
  shell->KeyDown(AppKey::DirR);
  Advance(5000);  // a run of rolls to the goal, then the completion
  EXPECT_EQ(shell->scoreArray[0], 1.0);
  const auto stored = prefs::ParseScoreList(Stored(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or(""));
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[0], 1.0);
  EXPECT_FALSE(Played(SoundId::Step).empty());
}

}  // namespace
}  // namespace tirvo::testing
