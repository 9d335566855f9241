// Editor scenarios through the whole shell: building by taps, the six steps, the test play on
// the shared stage, publishing, going back row by row, and the solver's line.
#include "editor/EditorFixture.h"

#include "art/IndicatorArt.h"
#include "codes/LevelCode.h"
#include "editor/LevelCard.h"
#include "engine/BlockCodes.h"
#include "platform/TextField.h"

namespace tirvo::testing {
namespace {

class EditorScreenTest : public EditorFixture {
 protected:
  const EditorArt& Art() { return Editor()->Art(); }

  // Types into the name box as a player would: focus it, erase what is there, type.
  void TypeName(const std::string& name) {
    TapAt(Art().nameTxt);
    ASSERT_TRUE(Art().nameTxt->Focused());
    shell->KeyDown(AppKey::End);
    while (!Art().nameTxt->Text().empty()) shell->KeyDown(AppKey::Backspace);
    shell->TextInput(name);
  }

  // Two cells in a line, start on one end's top, goal on the other's: one swipe R.
  void BuildLine() {
    ToggleArms(3, 2, {3});  // R
    ToggleArms(3, 3, {6});  // L
    TapBackground();
  }
  void ToTestPlay() {
    Next();
    ChooseStart(3, 2, 1);
    Next();
    ChooseGoal(3, 3, 1);
    Next();
    Next();
    ASSERT_EQ(Editor()->stepNum, 5);
  }
  // The stage reports the solve as its completion call would.
  void Solve() {
    shell->Slot().editorLevelCompleted();
    Advance(1100);
  }
  // A fresh editor, the line built, tested and solved: the publish step.
  void ToPublishing() {
    EnterEditor();
    BuildLine();
    ToTestPlay();
    Advance(INTRO_MS);
    Solve();
  }
  std::string PublishedText() { return decode(shell->Services().clipboard.GetText(), shell->key).value_or("?"); }
};

TEST_F(EditorScreenTest, EnteringFadesTheControlsAndEveryCellInItsOwnTime) {
  StartToMenu();
  shell->MoveTo(ScreenId::Editor);
  ASSERT_NE(Editor(), nullptr);
  const auto& view = Editor()->BoardView();
  EXPECT_EQ(view.Layer()->NumChildren(), BOARD_CELL_COUNT);
  EXPECT_EQ(view.CellView(0)->Name(), "h_0_2");
  EXPECT_EQ(view.CellView(28)->Name(), "h_6_2");
  EXPECT_DOUBLE_EQ(Art().quitBtn->Alpha(), 0);
  Advance(1000);
  // Cell i fades over 1 + 0.08 i s, all together: the first is in, the last not.
  EXPECT_NEAR(view.CellView(0)->Alpha(), 1, 0.01);
  EXPECT_LT(view.CellView(28)->Alpha(), 0.9);
  Advance(ENTRY_MS);
  EXPECT_NEAR(view.CellView(28)->Alpha(), 1, 0.01);
  EXPECT_NEAR(Art().stepDisplayer->Alpha(), 1, 0.01);
  EXPECT_FALSE(Art().alternativesContainer->Visible());
  EXPECT_FALSE(Art().infoMc->Visible());
  EXPECT_FALSE(Art().publishMc->Visible());
  EXPECT_EQ(Art().nameTxt->Text(), "anonymous");
  EXPECT_EQ(Record(), EmptyEditorRecord());
}

TEST_F(EditorScreenTest, ArmTogglesFlipTheirArmAndKeepTheCellSelected) {
  EnterEditor();
  TapCell(3, 2);
  EXPECT_EQ(Board().clickIndexNum, Index(3, 2));
  EXPECT_TRUE(Editor()->BoardView().Toggle(Index(3, 2), 1)->Visible());
  EXPECT_FALSE(Editor()->BoardView().Toggle(Index(2, 2), 1)->Visible());
  ToggleArms(3, 2, {1, 3});
  EXPECT_EQ(Board().clickIndexNum, Index(3, 2));
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), FLAG_U + FLAG_R);
  ToggleArms(3, 2, {1});
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), FLAG_R);
  // Another cell takes the selection and the toggles.
  TapCell(2, 2);
  EXPECT_FALSE(Editor()->BoardView().Toggle(Index(3, 2), 1)->Visible());
  EXPECT_TRUE(Editor()->BoardView().Toggle(Index(2, 2), 1)->Visible());
}

TEST_F(EditorScreenTest, CrossingChoicesShowForTheirArmsAndTheBackgroundHidesThem) {
  EnterEditor();
  ToggleArms(3, 2, {1, 2, 3, 4});
  EXPECT_FALSE(Art().alternativesContainer->Visible());
  ToggleArms(3, 2, {3, 5});
  ASSERT_TRUE(Art().alternativesContainer->Visible());
  EXPECT_TRUE(ShownOnScreen(Art().piecesAlternatives[0]));
  TapButton(Art().piecesAlternatives[1]);
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), xUD_FB);
  // The panel stays for another choice.
  EXPECT_TRUE(Art().alternativesContainer->Visible());
  TapButton(Art().piecesAlternatives[2]);
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), 51u);
  TapButton(Art().piecesAlternatives[0]);
  ToggleArms(3, 2, {5});
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), FLAG_U + FLAG_B + FLAG_D);
  EXPECT_FALSE(Art().alternativesContainer->Visible());
  ToggleArms(3, 2, {5});
  EXPECT_TRUE(Art().alternativesContainer->Visible());
  TapBackground();
  EXPECT_FALSE(Art().alternativesContainer->Visible());
  EXPECT_EQ(Board().clickIndexNum, -1);
}

// The whole board shows; while open, the choices panel may hide only the top of the one cell of
// row 0 (the board and the panel together are taller than the view).
TEST_F(EditorScreenTest, EveryCellLiesWholeInTheViewAndOnlyTheTopCellMeetsTheChoicesPanel) {
  EnterEditor();
  ToggleArms(0, 2, {1, 2, 4, 5});
  ASSERT_TRUE(Art().alternativesContainer->Visible());
  const auto onScreen = [](const DisplayObjectPtr& o) { return o->LocalBounds().Transformed(o->StageMatrix()); };
  const Rect panel = onScreen(Art().alternativesContainer);
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    const Rect cell = onScreen(Editor()->BoardView().CellView(i));
    EXPECT_GE(cell.x, 0) << i;
    EXPECT_LE(cell.x + cell.width, APP_VIEW_W) << i;
    EXPECT_LE(cell.y + cell.height, APP_VIEW_H) << i;
    if (BOARD_ORDER[static_cast<size_t>(i)].row > 0) EXPECT_GE(cell.y, panel.y + panel.height) << i;
    else EXPECT_GE(cell.y + cell.height / 2, panel.y + panel.height) << "the top cell's centre";
  }
}

TEST_F(EditorScreenTest, CrossingChoicesLeftOpenCloseWhenTheStartIsChosen) {
  EnterEditor();
  ToggleArms(3, 2, {1, 2, 4, 5});
  ASSERT_TRUE(Art().alternativesContainer->Visible());
  Next();
  ASSERT_EQ(Editor()->stepNum, 2);
  EXPECT_FALSE(Art().alternativesContainer->Visible());
  // A tap on a cell opens the panel again, as start faces.
  TapCell(3, 2);
  EXPECT_TRUE(Art().alternativesContainer->Visible());
}

TEST_F(EditorScreenTest, AnEmptyBoardAtStepTwoShowsNoCellAndNoNextButton) {
  EnterEditor();
  Next();
  EXPECT_EQ(Editor()->stepNum, 2);
  EXPECT_EQ(ShownCells(), 0);
  EXPECT_FALSE(Art().nextBtn->Visible());
  TapCell(3, 2);
  EXPECT_FALSE(Art().alternativesContainer->Visible());
}

TEST_F(EditorScreenTest, StartAndGoalFacesAreOnlyThoseWithoutAnArm) {
  EnterEditor();
  ToggleArms(3, 2, {1, 3, 5});
  TapBackground();
  Next();
  EXPECT_EQ(ShownCells(), 1);
  TapCell(3, 2);
  ASSERT_TRUE(Art().startChoices->Visible());
  std::vector<int> shown;
  for (int k = 1; k <= 6; ++k)
    if (Art().s[k - 1]->Visible()) shown.push_back(k);
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 6}));  // B, D, L
  TapButton(Art().s[3]);
  EXPECT_EQ(Record().start, (LevelPoint{2, 3, "D"}));
  EXPECT_EQ(Board().Cell(Index(3, 2)).redCube, 4);
  EXPECT_TRUE(Art().nextBtn->Visible());
  Next();
  TapCell(3, 2);
  ASSERT_TRUE(Art().goalChoices->Visible());
  for (const ButtonPtr& d : Art().d) EXPECT_FALSE(d->Visible());
  EXPECT_FALSE(Art().nextBtn->Visible());
}

TEST_F(EditorScreenTest, TheWorkedExampleBoardBuiltByTapsGivesItsLevelText) {
  EnterEditor();
  ToggleArms(1, 2, {3, 4});  // code 10
  ToggleArms(2, 2, {1, 2, 4, 5});
  TapButton(Art().piecesAlternatives[0]);  // xFB_UD
  ToggleArms(4, 1, {2, 6, 1});             // code 37
  TapBackground();
  Next();
  ChooseStart(4, 1, 3);  // "R"
  Next();
  ChooseGoal(1, 2, 3);  // "F"
  Next();
  TypeName("abc");
  Next();
  EXPECT_EQ(ComposeLevelText(Record(), "abc"), "14R21F4C4z8^10!abc");
  EXPECT_EQ(shell->playerNameForEditor, "abc");
  Advance(INTRO_MS);
  Solve();
  ASSERT_EQ(Editor()->stepNum, 6);
  EXPECT_EQ(PublishedText(), "14R21F4C4z8^10!abc");
  std::string shown = Art().levelCodeTxt->Text();
  std::erase(shown, '\n');
  EXPECT_EQ(shown, Editor()->levelCode);
  EXPECT_EQ(Editor()->levelCode, shell->Services().clipboard.GetText());
}

TEST_F(EditorScreenTest, OnAWebPageThePublishStepShowsAndCopiesTheLevelsPageAddress) {
  levelPageAddress = [](const std::string& code) { return "https://example.org/tirvo/index.html#" + code; };
  ToPublishing();
  ASSERT_EQ(Editor()->stepNum, 6);
  const std::string address = "https://example.org/tirvo/index.html#" + Editor()->levelCode;
  EXPECT_EQ(shell->Services().clipboard.GetText(), address);
  ASSERT_TRUE(Art().levelAddressTxt->Visible());
  std::string shown = Art().levelAddressTxt->Text();
  std::erase(shown, '\n');
  EXPECT_EQ(shown, address);
  EXPECT_EQ(Art().copiedTxt->Text(), "the address is on your clipboard");
  shell->Services().clipboard.SetText("");
  TapButton(Art().sendMeBtn);
  EXPECT_EQ(shell->Services().clipboard.GetText(), address);
}

TEST_F(EditorScreenTest, NamesAnonymousOrEmptyAddNothingToTheCode) {
  struct Case {
    const char* typed;
    const char* ending;
  };
  const Case cases[] = {{"anonymous", "!"}, {"", "!"}, {"zoë", "!zoë"}};
  for (const Case& c : cases) {
    shell.reset();
    EnterEditor();
    BuildLine();
    Next();
    ChooseStart(3, 2, 1);
    Next();
    ChooseGoal(3, 3, 1);
    Next();
    TypeName(c.typed);
    Next();
    Advance(INTRO_MS);
    Solve();
    const std::string text = PublishedText();
    EXPECT_EQ(text.substr(text.find('!')), c.ending) << c.typed;
  }
}

TEST_F(EditorScreenTest, TheNameBoxClearsAnonymousOnFocusAndPutsItBackWhenLeftEmpty) {
  EnterEditor();
  BuildLine();
  Next();
  ChooseStart(3, 2, 1);
  Next();
  ChooseGoal(3, 3, 1);
  Next();
  ASSERT_TRUE(Art().infoMc->Visible());
  TapAt(Art().nameTxt);
  EXPECT_EQ(Art().nameTxt->Text(), "");
  TapBackground();
  EXPECT_EQ(Art().nameTxt->Text(), "anonymous");
  TypeName("robin");
  TapBackground();
  EXPECT_EQ(Art().nameTxt->Text(), "robin");
}

TEST_F(EditorScreenTest, StartOnTheGoalIsSolvedAtOnceAndGoesStraightToPublishing) {
  EnterEditor();
  BuildLine();
  Next();
  ChooseStart(3, 3, 5);  // F
  Next();
  ChooseGoal(3, 3, 3);  // F
  Next();
  Next();
  Advance(INTRO_MS + 1500);
  EXPECT_EQ(Editor()->stepNum, 6);
  EXPECT_TRUE(Art().publishMc->Visible());
  EXPECT_FALSE(Art().quitBtn->Visible());
  EXPECT_FALSE(shell->sw->FrameLoopRunning());
  EXPECT_FALSE(Played(SoundId::Dropped).empty());
}

TEST_F(EditorScreenTest, TheTestPlayRunsTheIntroThenPlaysInModeOneAndTakesTheBoardPicture) {
  EnterEditor();
  BuildLine();
  ToTestPlay();
  PuzzleStage& stage = *shell->sw;
  EXPECT_EQ(stage.editorLevel, 1);
  EXPECT_TRUE(Art().checking->Visible());
  EXPECT_FALSE(Art().quitBtn->Visible());
  EXPECT_DOUBLE_EQ(stage.View()->Alpha(), 0);
  // The back key does nothing while quitBtn is hidden.
  Back();
  EXPECT_EQ(Editor()->stepNum, 5);
  Advance(3000);
  EXPECT_EQ(Art().checking->CurrentFrame(), CHECKING_FRAMES);
  EXPECT_FALSE(stage.FrameLoopRunning());
  Advance(1100);
  EXPECT_TRUE(stage.FrameLoopRunning());
  EXPECT_TRUE(Art().quitBtn->Visible());
  EXPECT_NEAR(Art().checking->ScaleX(), 0.7, 1e-6);
  // The settled clip covers none of the six indicators, and the step display has made room.
  const Rect clip = Art().checking->LocalBounds().Transformed(Art().checking->StageMatrix());
  for (int k = 1; k <= 6; ++k) {
    const Point at = IndicatorPosition(k);
    const Rect disc{at.x - INDICATOR_ART_SIZE / 2.0, at.y - INDICATOR_ART_SIZE / 2.0, double(INDICATOR_ART_SIZE),
                    double(INDICATOR_ART_SIZE)};
    EXPECT_FALSE(clip.Intersects(disc)) << "indicator " << k;
  }
  EXPECT_FALSE(Art().stepDisplayer->Visible());
  ASSERT_TRUE(Editor()->boardPicture);
  EXPECT_EQ(Editor()->boardPicture->Width(), 320);
  EXPECT_EQ(Editor()->boardPicture->Height(), 540);
  // The blocks lie where the board showed them: the front face of cell (3, 2), just left of and
  // below its centre (161, 357) on screen, is y 258 in the picture and dark; the rows beyond the
  // screen's bottom stay transparent.
  EXPECT_LT((Editor()->boardPicture->Pixel(157, 258) >> 16) & 0xFF, 0x80u);
  EXPECT_GT((Editor()->boardPicture->Pixel(20, 258) >> 16) & 0xFF, 0xC0u);
  EXPECT_EQ(Editor()->boardPicture->Pixel(160, 539) >> 24, 0u);
  // The command-line card draws the board where the test play put it.
  const Picture headless = HeadlessBoardPicture(shell->editorMap.front());
  EXPECT_EQ(headless.Pixel(157, 258), Editor()->boardPicture->Pixel(157, 258));

  // Quitting the test play and pressing next again plays it again with a new picture.
  const PicturePtr first = Editor()->boardPicture;
  Back();
  EXPECT_EQ(Editor()->stepNum, 4);
  EXPECT_TRUE(Art().stepDisplayer->Visible());
  Next();
  Advance(INTRO_MS);
  EXPECT_NE(Editor()->boardPicture, first);
  // The one-swipe level, by its hex key.
  shell->KeyDown(AppKey::DirR);
  Advance(4000);
  EXPECT_EQ(Editor()->stepNum, 6);
  EXPECT_TRUE(Art().stepDisplayer->Visible());
}

TEST_F(EditorScreenTest, AtPublishingTheBackKeyDoesNothing) {
  ToPublishing();
  ASSERT_EQ(Editor()->stepNum, 6);
  Back();
  Advance(2000);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::Editor);
  EXPECT_EQ(Editor()->stepNum, 6);
}

TEST_F(EditorScreenTest, TheCardButtonSavesTheCardOrSaysItFailed) {
  ToPublishing();
  cameraRoll.failAdds = true;
  TapButton(Art().downloadCardBtn);
  Advance(100);
  EXPECT_TRUE(Art().levelDownloadErrorSign->Visible());
  EXPECT_TRUE(Art().downloadCardBtn->Visible());
  cameraRoll.failAdds = false;
  TapButton(Art().downloadCardBtn);
  Advance(100);
  ASSERT_EQ(cameraRoll.saved.size(), 1u);
  EXPECT_TRUE(Art().levelDownloadSign->Visible());
  EXPECT_FALSE(Art().levelDownloadErrorSign->Visible());
  EXPECT_FALSE(Art().downloadCardBtn->Visible());
  // The bare code in the QR symbol, and the test play's board on the card: the front face of
  // (3, 2) lies at (157, 258) in the board picture, which the card puts 75 lower.
  ASSERT_FALSE(qr.encoded.empty());
  EXPECT_EQ(qr.encoded.back(), Editor()->levelCode);
  const Picture& card = cameraRoll.saved.front();
  EXPECT_EQ(card.Pixel(157, 258 + 75), Editor()->boardPicture->Pixel(157, 258));
  EXPECT_LT((card.Pixel(157, 258 + 75) >> 16) & 0xFF, 0x80u);
  // The next publish step offers the button again.
  TapButton(Art().refreshBtn);
  ToTestPlay();
  Advance(INTRO_MS);
  Solve();
  EXPECT_TRUE(Art().downloadCardBtn->Visible());
  EXPECT_FALSE(Art().levelDownloadSign->Visible());
}

TEST_F(EditorScreenTest, RefreshKeepsTheBoardAndOneChangeGivesANewCode) {
  ToPublishing();
  const std::string first = shell->Services().clipboard.GetText();
  TapButton(Art().refreshBtn);
  EXPECT_EQ(Editor()->stepNum, 1);
  EXPECT_EQ(ShownCells(), BOARD_CELL_COUNT);
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), FLAG_R);
  EXPECT_EQ(Board().Cell(Index(3, 2)).redCube, 0);
  EXPECT_TRUE(Art().quitBtn->Visible());
  ToggleArms(2, 2, {3});
  TapBackground();
  ToTestPlay();
  Advance(INTRO_MS);
  Solve();
  const std::string second = shell->Services().clipboard.GetText();
  EXPECT_NE(second, first);
  EXPECT_EQ(second, Editor()->levelCode);
  EXPECT_EQ(Record().map[2][2], FLAG_R);
}

TEST_F(EditorScreenTest, GoingBackFromEachStepRepairsWhatTheStepBeforeNeeds) {
  // 2 -> 1: the markers go, the cells build again.
  EnterEditor();
  BuildLine();
  Next();
  ChooseStart(3, 2, 1);
  TapButton(Art().quitBtn);
  EXPECT_EQ(Editor()->stepNum, 1);
  EXPECT_TRUE(Art().nextBtn->Visible());
  EXPECT_EQ(ShownCells(), BOARD_CELL_COUNT);
  EXPECT_EQ(Board().Cell(Index(3, 2)).redCube, 0);
  ToggleArms(2, 2, {1, 2, 4, 5});
  EXPECT_TRUE(Art().crossingChoices->Visible());
  ToggleArms(2, 2, {1, 2, 4, 5});
  TapBackground();

  // 3 -> 2: the start stays, cells choose a start again.
  Next();
  ChooseStart(3, 2, 1);
  Next();
  Back();
  EXPECT_EQ(Editor()->stepNum, 2);
  EXPECT_TRUE(Art().nextBtn->Visible());
  EXPECT_EQ(Board().Cell(Index(3, 2)).redCube, 1);
  TapCell(3, 3);
  EXPECT_TRUE(Art().startChoices->Visible());
  ChooseStart(3, 2, 1);

  // 4 -> 3: the goal stays, the blocks show, the name box goes.
  Next();
  ChooseGoal(3, 3, 1);
  Next();
  ASSERT_EQ(ShownCells(), 0);
  Back();
  EXPECT_EQ(Editor()->stepNum, 3);
  EXPECT_TRUE(Art().nextBtn->Visible());
  EXPECT_EQ(ShownCells(), 2);
  EXPECT_FALSE(Art().infoMc->Visible());
  EXPECT_EQ(Board().Cell(Index(3, 3)).dest, 1);
  TapCell(3, 2);
  EXPECT_TRUE(Art().goalChoices->Visible());

  // 5 -> 4, once the level shows: the stage stops and clears, the name box is back.
  Next();
  Next();
  Advance(INTRO_MS);
  ASSERT_TRUE(shell->sw->FrameLoopRunning());
  const size_t closes = Played(SoundId::Close).size();
  Back();
  EXPECT_EQ(Editor()->stepNum, 4);
  EXPECT_EQ(Played(SoundId::Close).size(), closes + 2);  // going back, then the step's own entry
  EXPECT_TRUE(Art().nextBtn->Visible());
  EXPECT_FALSE(Art().checking->Visible());
  EXPECT_TRUE(Art().infoMc->Visible());
  EXPECT_FALSE(shell->sw->FrameLoopRunning());
  EXPECT_EQ(shell->sw->m_Layer_Root->Parent(), nullptr);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shell->Slot().IsIndicatorShown(k));
  EXPECT_EQ(Record().start, (LevelPoint{2, 3, "U"}));
  EXPECT_EQ(Record().goal, (LevelPoint{3, 3, "U"}));
}

TEST_F(EditorScreenTest, QuittingAtStepOneLeavesForTheEditorMenuWithNothingKept) {
  EnterEditor();
  BuildLine();
  Back();
  EXPECT_FALSE(Played(SoundId::Close).empty());
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) EXPECT_DOUBLE_EQ(Editor()->BoardView().CellView(i)->Alpha(), 0);
  // A second back key during the fade starts nothing more.
  Back();
  const double mainMenuEntry = shell->menuEntryX;
  Advance(1000);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu);
  // The editor menu comes back in from the left; the main menu's own entry is left alone.
  EXPECT_LT(Find("editorMenu")->X(), 0);
  EXPECT_EQ(shell->menuEntryX, mainMenuEntry);
  Advance(1100);
  shell->MoveTo(ScreenId::Editor);
  Advance(ENTRY_MS);
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), 0u);
  EXPECT_EQ(Record(), EmptyEditorRecord());
}

TEST_F(EditorScreenTest, TheSolverLineFollowsTheBoard) {
  EnterEditor();
  EXPECT_EQ(Art().readoutTxt->Text(), "no start yet");
  BuildLine();
  Next();
  ChooseStart(3, 2, 1);
  EXPECT_EQ(Art().readoutTxt->Text(), "no goal yet");
  Next();
  ChooseGoal(3, 3, 1);
  EXPECT_EQ(Art().readoutTxt->Text(), "solvable in 1 swipe");
  Next();
  Next();
  EXPECT_FALSE(Art().readoutTxt->Visible());
  Advance(INTRO_MS);
  Solve();
  // After refresh the level's start and goal stand for the changes that follow.
  TapButton(Art().refreshBtn);
  EXPECT_EQ(Art().readoutTxt->Text(), "solvable in 1 swipe");
  ToggleArms(3, 3, {1});  // covers the goal's face
  EXPECT_EQ(Art().readoutTxt->Text(), "no goal yet");
  ToggleArms(3, 3, {1, 6, 2});  // the goal's block turns away
  EXPECT_EQ(Art().readoutTxt->Text(), "the goal cannot be reached");
  ToggleArms(3, 2, {3});  // the start's block is gone
  EXPECT_EQ(Art().readoutTxt->Text(), "no start yet");
  TapBackground();
  EXPECT_EQ(Board().clickIndexNum, -1);
  // Ctrl+Z puts the changes back one by one.
  for (int i = 0; i < 5; ++i) Editor()->UndoBoardChange();
  EXPECT_EQ(Art().readoutTxt->Text(), "solvable in 1 swipe");
}

TEST_F(EditorScreenTest, EveryStepWorksFromTheKeyboard) {
  EnterEditor();
  auto key = [this](AppKey k) { shell->KeyDown(k); };
  key(AppKey::Right);  // from no selection: the board's middle
  EXPECT_EQ(Board().clickIndexNum, Index(3, 2));
  key(AppKey::DirR);  // D: the arm toward R
  key(AppKey::Right);
  EXPECT_EQ(Board().clickIndexNum, Index(3, 3));
  key(AppKey::DirL);  // Q: the arm toward L
  EXPECT_EQ(Board().Cell(Index(3, 2)).Code(), FLAG_R);
  EXPECT_EQ(Board().Cell(Index(3, 3)).Code(), FLAG_L);
  // A crossing by its number, and Ctrl+Z.
  key(AppKey::Up);
  EXPECT_EQ(Board().clickIndexNum, Index(2, 3));
  for (AppKey k : {AppKey::DirU, AppKey::DirB, AppKey::DirD, AppKey::DirF}) key(k);
  key(AppKey::Digit2);
  EXPECT_EQ(Board().Cell(Index(2, 3)).Code(), xUD_FB);
  for (int i = 0; i < 5; ++i) key(AppKey::Undo);
  EXPECT_EQ(Board().Cell(Index(2, 3)).Code(), 0u);
  EXPECT_EQ(Board().Cell(Index(3, 3)).Code(), FLAG_L);
  // Tab runs along the board order.
  key(AppKey::Tab);
  EXPECT_EQ(Board().clickIndexNum, Index(2, 4));
  key(AppKey::ShiftTab);
  key(AppKey::ShiftTab);
  EXPECT_EQ(Board().clickIndexNum, Index(2, 2));

  key(AppKey::Enter);
  ASSERT_EQ(Editor()->stepNum, 2);
  key(AppKey::Tab);  // only the two blocks are shown: the first of them
  EXPECT_EQ(Board().clickIndexNum, Index(3, 2));
  key(AppKey::DirR);  // covered by its arm: no start there
  EXPECT_FALSE(Art().nextBtn->Visible());
  key(AppKey::DirU);
  EXPECT_EQ(Record().start, (LevelPoint{2, 3, "U"}));
  key(AppKey::Back);  // Escape goes back a step
  EXPECT_EQ(Editor()->stepNum, 1);
  key(AppKey::Enter);
  key(AppKey::Down);
  key(AppKey::DirU);
  key(AppKey::Enter);
  ASSERT_EQ(Editor()->stepNum, 3);
  key(AppKey::Right);
  key(AppKey::DirU);
  EXPECT_EQ(Record().goal, (LevelPoint{3, 3, "U"}));
  key(AppKey::Enter);
  ASSERT_EQ(Editor()->stepNum, 4);
  // The name box has the focus: the hex keys type.
  shell->TextInput("q");
  key(AppKey::DirL);
  EXPECT_EQ(Art().nameTxt->Text(), "q");
  key(AppKey::Enter);
  ASSERT_EQ(Editor()->stepNum, 5);
  EXPECT_EQ(shell->playerNameForEditor, "q");
  Advance(INTRO_MS);
  key(AppKey::DirR);
  Advance(4000);
  ASSERT_EQ(Editor()->stepNum, 6);
  EXPECT_EQ(PublishedText(), "23U33U14A=13!q");
}

}  // namespace
}  // namespace tirvo::testing
