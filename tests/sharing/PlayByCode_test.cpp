// Play-by-code scenarios: what the play button reads, the level through its intro to the like
// panel, the played-level list, and the back key at every moment.
#include "shell/ShellFixture.h"

#include "codes/LevelCode.h"
#include "engine/Direction.h"
#include "engine/SwipeSolver.h"
#include "platform/FocusChain.h"
#include "sharing/PlayByCodeScreen.h"

namespace tirvo::testing {
namespace {

// A generated board level solved in seven swipes, and the creator it names.
constexpr const char* LEVEL_TEXT = "03B04R5;2;SP1Cpt>1Zb>9!robin";
constexpr const char* PREFIX = "tirvo://";

class PlayByCode : public ShellFixture {
 protected:
  // The code box's slide.
  static constexpr int64_t ENTRY_MS = 1000;
  // The code box's fade, the clip's run and the stage's fade.
  static constexpr int64_t INTRO_MS = 1000 + 3000 + 1000;

  void EnterScreen() {
    if (!shell) StartToMenu();
    shell->MoveTo(ScreenId::PlayByCode);
    Advance(ENTRY_MS);
    ASSERT_TRUE(Screen());
  }
  PlayByCodeScreen* Screen() { return dynamic_cast<PlayByCodeScreen*>(shell->CurrentScreenObject()); }
  const PlayByCodeArt& Art() { return Screen()->Art(); }
  static std::string Code() { return encode(LEVEL_TEXT); }

  void PressPlay() { TapNamed("playThisLevelBtn"); }
  bool Shown(const DisplayObjectPtr& o) { return o->Visible() && o->Alpha() > 0; }
  bool LevelOnStage() { return shell->sw->m_Layer_Root && shell->sw->m_Layer_Root->Parent(); }
  bool AnyIndicator() {
    for (int k = 1; k <= 6; ++k)
      if (shell->Slot().IndicatorOnScreen(k)) return true;
    return false;
  }

  // From the play button to the stage playing.
  void UntilPlaying() {
    for (int64_t t = 0; t < INTRO_MS + 1000 && !Screen()->Playing(); t += FRAME_MS) Advance(FRAME_MS);
    ASSERT_TRUE(Screen()->Playing());
  }

  // Plays the shortest solution with the hex keys, each swipe once the cube rests.
  void SolveByKeys() {
    auto solution = SwipeSolver().Solve(shell->sw->CurrentRecord());
    ASSERT_TRUE(solution && solution->solved);
    for (char letter : solution->path) {
      shell->KeyDown(static_cast<AppKey>(static_cast<int>(AppKey::DirF) + DirFromLetter(std::string(1, letter))));
      Point last = shell->sw->CubeStagePosition();
      for (int still = 0, i = 0; i < 300 && still < 15 && Screen()->Playing(); ++i) {
        Advance(FRAME_MS);
        const Point p = shell->sw->CubeStagePosition();
        still = (p.x == last.x && p.y == last.y) ? still + 1 : 0;
        last = p;
      }
    }
    ASSERT_FALSE(Screen()->Playing()) << "not solved by " << solution->path;
  }
};

TEST_F(PlayByCode, PlayReadsTheClipboardOverTheFieldAndTheFieldOnlyWithoutClipboardText) {
  const struct {
    const char* name;
    std::string typed, clipboard;
    bool enter;  // Enter in the field instead of the play button
    std::string field;
    bool starts;
  } cases[] = {
      {"the clipboard replaces typing", "typed", Code(), false, Code(), true},
      {"a bad clipboard replaces a good code", Code(), "not a code", false, "not a code", false},
      {"with the prefix", "", PREFIX + Code(), false, PREFIX + Code(), true},
      {"line breaks around a copied code", "", "\n " + Code() + "\r\n", false, Code(), true},
      {"no clipboard text: the typed code", Code(), "", false, Code(), true},
      {"no clipboard text: typed nonsense", "tirvo://zzz", "", false, "tirvo://zzz", false},
      {"enter reads the field as it stands", Code(), "not a code", true, Code(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    now = 0;
    clipboard.SetText(c.clipboard);
    EnterScreen();
    TapNamed("codeWell");
    shell->TextInput(c.typed);
    if (c.enter) shell->KeyDown(AppKey::Enter);
    else PressPlay();
    EXPECT_EQ(Art().levelCodeTxt->Text(), c.field);
    EXPECT_EQ(Art().messageTxt->Text(), c.starts ? "" : INVALID_CODE_MESSAGE);
    EXPECT_EQ(Art().quitBtn->Visible(), !c.starts);
    Advance(INTRO_MS + 500);
    EXPECT_EQ(Screen()->Playing(), c.starts);
    EXPECT_EQ(Art().levelCodeMc->Visible(), !c.starts);
    if (c.starts) {
      EXPECT_EQ(Art().nameTxt->Text(), "by robin");
      EXPECT_EQ(shell->sw->editorLevel, PuzzleStage::MODE_SHARED);
    }
  }
}

TEST_F(PlayByCode, ALongCreatorLineIsCutClearOfTheUpperIndicatorsAShortOneShowsWhole) {
  const struct {
    std::string name, line;
  } cases[] = {
      {"robin", "by robin"},
      {"rootReviewer With A Very Long Name WWWW", ""},
      {"\u05D0\u05D1\u05D2\u05D3\u05D4 \u05D5\u05D6\u05D7\u05D8\u05D9 \u05DB\u05DC\u05DE\u05E0\u05E1 "
       "\u05E2\u05E4\u05E6\u05E7\u05E8 \u05E9\u05EA",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    now = 0;
    clipboard.SetText(encode("03B04R5;2;SP1Cpt>1Zb>9!" + c.name));
    EnterScreen();
    PressPlay();
    UntilPlaying();
    const TextField& line = *Art().nameTxt;
    if (!c.line.empty()) {
      EXPECT_EQ(line.Text(), c.line);
    } else {
      EXPECT_NE(line.Text().find("\u2026"), std::string::npos) << line.Text();
    }
    // The text is centred in its box: its drawn ends lie half its width either side.
    const double middle = line.LocalToStage({line.BoxWidth() / 2, 0}).x;
    EXPECT_LT(middle + line.TextWidth() / 2, StageBounds(*Find("btn_3")).x);
    EXPECT_GT(middle - line.TextWidth() / 2, StageBounds(*Find("btn_1")).x + StageBounds(*Find("btn_1")).width);
  }
}

TEST_F(PlayByCode, AfterAMessageThePlayButtonReadsTheClipboardAfresh) {
  clipboard.SetText("bad");
  EnterScreen();
  PressPlay();
  ASSERT_EQ(Art().messageTxt->Text(), INVALID_CODE_MESSAGE);
  clipboard.SetText(Code());
  PressPlay();
  EXPECT_EQ(Art().messageTxt->Text(), "");
  UntilPlaying();
}

TEST_F(PlayByCode, FirstSolveKeepsOneEntryWhateverThePrefixAndShowsTheLikePanelOnce) {
  StartToMenu();
  const int writes = recording->WritesTo(AppShell::LEVEL_ID_STORE);
  const std::string pastes[] = {PREFIX + Code(), Code(), PREFIX + Code() + PREFIX + "ignored"};
  for (size_t visit = 0; visit < std::size(pastes); ++visit) {
    SCOPED_TRACE(pastes[visit]);
    clipboard.SetText(pastes[visit]);
    EnterScreen();
    PressPlay();
    UntilPlaying();
    SolveByKeys();
    EXPECT_EQ(Played(SoundId::Dropped).size(), visit + 1);
    EXPECT_FALSE(Art().quitBtn->Visible());
    Advance(1000 + 100);  // the background's return, then the next step
    EXPECT_EQ(shell->userPlayLevelIdArray, std::vector<std::string>{Code()});
    EXPECT_FALSE(LevelOnStage());
    if (visit == 0) {
      ASSERT_EQ(shell->CurrentScreen(), ScreenId::PlayByCode);
      EXPECT_EQ(Art().nameTxt->Text(), "");
      EXPECT_TRUE(Shown(Art().likePanel));
      EXPECT_FALSE(Art().quitBtn->Visible());
      TapNamed("likeBtn");
      Advance(600);
    }
    EXPECT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu) << "an entry already in the list returns at once";
  }
  // Kept in memory until the list is next saved.
  EXPECT_EQ(recording->WritesTo(AppShell::LEVEL_ID_STORE), writes);
}

TEST_F(PlayByCode, BackAtAnyMomentLeavesAndNothingOfTheLevelRunsLater) {
  const struct {
    const char* when;
    int64_t afterPlay;  // ms after the play button; -1 before it is pressed
  } cases[] = {{"waiting", -1},          {"the box fading", 500}, {"intro, stage building", 1200},
               {"intro, clip running", 3000}, {"stage fading in", 4600}, {"playing", INTRO_MS + 300}};
  StartToMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    clipboard.SetText(Code());
    EnterScreen();
    const size_t closes = Played(SoundId::Close).size();
    if (c.afterPlay >= 0) {
      PressPlay();
      Advance(c.afterPlay);
    }
    Back();
    Back();  // a second press is not heard
    EXPECT_EQ(Played(SoundId::Close).size(), closes + 1);
    Advance(500);
    ASSERT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu);
    Advance(INTRO_MS + 1000);
    EXPECT_FALSE(shell->sw->FrameLoopRunning());
    EXPECT_FALSE(LevelOnStage());
    EXPECT_FALSE(AnyIndicator());
    EXPECT_TRUE(shell->userPlayLevelIdArray.empty());
    // The menu takes taps: nothing left of the level lies over it.
    TapNamed("playWithCodeBtn");
    Advance(600);
    ASSERT_EQ(shell->CurrentScreen(), ScreenId::PlayByCode);
  }
}

}  // namespace
}  // namespace tirvo::testing
