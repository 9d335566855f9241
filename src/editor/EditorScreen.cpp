// The editor screen: entry and leaving, the board's taps, the six steps, the test play on the
// shared stage, publishing and the ways back.
#include "editor/EditorScreen.h"

#include <initializer_list>
#include <utility>

#include "codes/LevelCode.h"
#include "engine/PuzzleStage.h"
#include "platform/Stage.h"
#include "shell/AppShell.h"
#include "shell/Tweens.h"

namespace tirvo {
namespace {

// Runs the editor as six numbered steps: building the board, choosing a start, choosing a goal,
// entering a name, test playing and publishing. Taps and keys go through the same methods, which
// change m_Board, sync the affected cells in m_View and refresh the readout. The chosen start and
// goal and the converted block codes gather in the first record of the shell's editorMap, which
// the readout, the test play and the level code all read. stepNum, m_CellTaps and m_Choices
// together decide what an input means, so a change of step has to keep them in agreement.
constexpr double CELL_FADE_S = 1.0;
// Each cell fades for a little longer than the one before: cell 0 takes 1.0 s and cell 28 takes
// 1.0 + 28 * 0.08 = 3.24 s.
constexpr double CELL_FADE_STEP_S = 0.08;
constexpr double PICTURE_SCALE = 0.5;  // crossing pictures on their tiles, of the block's own size

}  // namespace

EditorScreen::EditorScreen(AppShell& shell) : Screen(shell), m_Intro(shell.GetRuntime()) {}

EditorScreen::~EditorScreen() = default;

// The alpha drops to 0 at once, so the object stays unseen during its delay as well. The returned
// id lets a caller stop the fade early, as quitEditor does for the cells.
TweenId EditorScreen::FadeIn(const DisplayObjectPtr& object, double seconds, double delay) {
  object->SetAlpha(0);
  return m_Scope.Tween(object, AlphaTo(1), seconds, Options(Ease::QuadOut, delay));
}

// ---- Entering and leaving ------------------------------------------------------------------------

void EditorScreen::Enter() {
  AppShell& s = m_Shell;
  // 1. The card maker, the code and the card button.
  m_Art = MakeEditorArt();
  m_CardMaker = std::make_unique<LevelCardMaker>(s);
  levelCode.clear();
  m_Art.downloadCardBtn->OnTap([this] { createCard(); });
  m_Art.sendMeBtn->OnTap([this] {
    if (stepNum == 6 && !levelCode.empty()) {
      m_Shell.Services().clipboard.SetText(SharedText());
      m_Art.levelSentSign->SetVisible(true);
    }
  });

  // 2. The board in its order, and the empty record.
  const LevelRecord empty = EmptyEditorRecord();
  // The editor works on exactly one record. Later methods take front() without testing for an
  // empty list, so this entry has to exist before any of them runs.
  s.editorMap.assign(1, empty);
  m_View = std::make_unique<EditorBoardView>(empty.properties, BOARD_STAGE_TOP);

  m_Root->AddChild(m_Art.bg);
  m_Root->AddChild(m_View->Layer());
  for (const DisplayObjectPtr& o : std::initializer_list<DisplayObjectPtr>{
           m_Art.stepDisplayer, m_Art.readoutTxt, m_Art.alternativesContainer, m_Art.infoMc, m_Art.publishMc,
           m_Art.refreshBtn})
    m_Root->AddChild(o);
  // Above the stage, which takes every tap over the play area once a level shows.
  s.OverlayLayer().AddChild(m_Art.checking);
  // These three hang on the shell's overlay rather than on m_Root, so Leave has to remove them
  // itself.
  s.OverlayLayer().AddChild(m_Art.quitBtn);
  s.OverlayLayer().AddChild(m_Art.nextBtn);
  s.bg = m_Art.bg;
  // A tap anywhere off the board and the controls lands on it.
  m_Art.bg->SetMouseEnabled(true);

  // 3. What starts hidden; the stored name in the name box.
  s.Slot().HideAllIndicators();
  for (const DisplayObjectPtr& o : std::initializer_list<DisplayObjectPtr>{
           m_Art.checking, m_Art.alternativesContainer, m_Art.publishMc, m_Art.levelDownloadSign,
           m_Art.levelDownloadErrorSign, m_Art.publishChecking, m_Art.levelSentSign, m_Art.levelSentErrorSign,
           m_Art.refreshBtn, m_Art.infoMc})
    o->SetVisible(false);
  m_Art.nameTxt->SetText(s.playerNameForEditor);

  // 4. The fades.
  FadeIn(m_Art.quitBtn, 1, 0.2);
  FadeIn(m_Art.nextBtn, 1, 0.4);
  FadeIn(m_Art.stepDisplayer, 1, 0.6);
  FadeIn(m_Art.readoutTxt, 1, 0.6);
  for (int i = 0; i < BOARD_CELL_COUNT; ++i)
    m_CellFades[i] = FadeIn(m_View->CellView(i), CELL_FADE_S + CELL_FADE_STEP_S * i, 0);

  // 5. The handlers.
  m_Art.refreshBtn->OnTap([this] { refreshEditor(); });
  for (int i = 0; i < 3; ++i) m_Art.piecesAlternatives[i]->OnTap([this, i] { updateHexDirFromSpecial(i + 1); });
  for (int k = 1; k <= EDITOR_SIDES; ++k) m_Art.s[k - 1]->OnTap([this, k] { selectRedCube(k); });
  for (int c = 1; c <= 3; ++c) m_Art.d[c - 1]->OnTap([this, c] { selectDest(c); });
  // Index -1 means no cell: the tap clears the selection and closes the choices panel. This holds
  // while a start or goal is being chosen too.
  m_Art.bg->On(EventType::Tap, [this](PointerEvent&) {
    if (m_Listening) updateHexDir(-1);
  });
  m_Art.quitBtn->OnTap([this] {
    if (m_Listening) quitEditor();
  });
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    m_View->CellView(i)->On(EventType::Tap, [this, i](PointerEvent&) { OnCellTap(i); });
    for (int k = 1; k <= EDITOR_SIDES; ++k)
      m_View->Toggle(i, k)->OnTap([this, k] {
        // The side alone is enough, because openCloseDir acts on the selected cell and
        // updateHexDir shows the toggles of that cell alone.
        if (m_CellTaps == CellTaps::Build) openCloseDir(k);
      });
  }
  m_Listening = true;

  // 6. Every cell empty.
  setFirstAdj();

  // 7. Step 1; the name box clears and refills itself.
  stepNum = 1;
  m_Art.stepDisplayer->GotoAndStop(1);
  m_Art.nextBtn->OnTap([this] {
    if (m_Art.nextBtn->Visible()) nextStep();
  });
  m_Art.nameTxt->On(EventType::FocusIn, [this](PointerEvent&) { clearBox(); });
  m_Art.nameTxt->On(EventType::FocusOut, [this](PointerEvent&) { onFocusOut(); });
  m_Art.nameTxt->On(EventType::Submit, [this](PointerEvent&) { KeyDown(AppKey::Enter); });
  // A key that KeyDown reports as used has its default action suppressed; the others keep theirs.
  // Leave takes this listener off again because it captures the screen.
  m_KeyListener = s.GetRuntime().GetStage().OnKeyDown([this](KeyEvent& e) {
    if (KeyDown(static_cast<AppKey>(e.code))) e.PreventDefault();
  });
  RefreshReadout();
}

bool EditorScreen::OnBack() {
  quitEditorB();
  return true;
}

void EditorScreen::quitEditorB() {
  // The button is hidden from the start of a test play until the stage is shown, and again once
  // the level is completed. The back key has no effect in those stretches, though OnBack still
  // reports it as handled.
  if (m_Listening && m_Art.quitBtn->Visible()) quitEditor();
}

void EditorScreen::Leave() {
  m_Intro.Stop();
  m_Shell.GetRuntime().GetStage().OffKey(m_KeyListener);
  m_KeyListener = 0;
  // A card still being saved answers nobody.
  if (m_CardMaker) m_CardMaker->Cancel();
  m_Listening = false;
  // At step 5 the shared stage may still hold the test level, whose completion callback points at
  // this screen, so the level is ended before the screen goes.
  if (PuzzleStage* stage = m_Shell.sw; stage && stepNum == 5) {
    stage->Finish();
    stage->levelClear();
    stage->View()->SetAlpha(1);
  }
  m_Art.checking->RemoveFromParent();
  m_Art.quitBtn->RemoveFromParent();
  m_Art.nextBtn->RemoveFromParent();
}

// ---- Building ------------------------------------------------------------------------------------

void EditorScreen::OnCellTap(int index) {
  switch (m_CellTaps) {
    case CellTaps::Build: updateHexDir(index); break;
    case CellTaps::Start: selectStartPoint(index); break;
    case CellTaps::Goal: selectFinishPoint(index); break;
    case CellTaps::None: break;
  }
}

void EditorScreen::setFirstAdj() {
  m_Board.setFirstAdj();
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    m_View->CellView(i)->SetVisible(true);
    m_View->SetTogglesShown(i, false);
  }
  m_View->SyncAll(m_Board);
  SetCellsBuilding();
}

void EditorScreen::SetCellsBuilding() {
  m_CellTaps = CellTaps::Build;
  SetChoices(Choices::Crossing);
  m_ChoicesLive = true;
}

// Moves the selection to a cell, or clears it for -1. The old index is read before the board
// changes, because both the cell losing the selection and the one gaining it must be redrawn. It
// ends by deciding whether the new cell has crossing choices to show.
void EditorScreen::updateHexDir(int index) {
  const int before = m_Board.clickIndexNum;
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) m_View->SetTogglesShown(i, false);
  if (index >= 0) {
    m_Board.Select(index);
    m_View->BringToFront(index);
    m_View->SetTogglesShown(index, true);
  } else {
    m_Board.ClearSelection();
    m_Art.alternativesContainer->SetVisible(false);
  }
  if (before >= 0) m_View->Sync(m_Board, before);
  if (index >= 0) m_View->Sync(m_Board, index);
  checkAlternative();
}

// A false result from the board ends the call here, which spares a redraw and another run of the
// solver.
void EditorScreen::openCloseDir(int side) {
  if (!m_Board.openCloseDir(side)) return;
  m_View->Sync(m_Board, m_Board.clickIndexNum);
  checkAlternative();
  RefreshReadout();
}

// Hides the panel first and shows it again only if the selected cell has a row of alternatives. An
// arm toggle can therefore open or close the panel just as a new selection can.
void EditorScreen::checkAlternative() {
  m_Art.alternativesContainer->SetVisible(false);
  const EditorCell* cell = m_Board.Selected();
  if (!cell || !cell->Alternatives()) return;
  SetChoices(Choices::Crossing);
  ShowCrossingPictures(*cell);
  m_Art.alternativesContainer->SetVisible(true);
}

void EditorScreen::ShowCrossingPictures(const EditorCell& cell) {
  const CrossingRow* row = cell.Alternatives();
  if (!row) return;
  BlockPictures& pictures = m_View->Pictures();
  for (int i = 0; i < 3; ++i) {
    auto slot = std::static_pointer_cast<Container>(m_Art.piecesAlternatives[i]->FindChild("picture"));
    // The slot is reused for each cell, so the last cell's picture has to go before the new one is
    // added. The block pictures themselves come from the view's cache.
    slot->RemoveAllChildren();
    auto picture = std::make_shared<Bitmap>(pictures.Block(row->choices[i]), true);
    picture->SetScale(PICTURE_SCALE);
    // The block's centre on the tile's, a little above its caption.
    picture->SetPosition(pictures.OffsetX() * PICTURE_SCALE, pictures.OffsetY() * PICTURE_SCALE - 6);
    picture->SetMouseEnabled(false);
    slot->AddChild(picture);
  }
}

void EditorScreen::updateHexDirFromSpecial(int button) {
  if (!m_ChoicesLive || m_Choices != Choices::Crossing) return;
  if (m_Board.ChooseCrossing(button)) {
    m_View->Sync(m_Board, m_Board.clickIndexNum);
    RefreshReadout();
  }
}

// Works at step 1 alone: later the start and goal rest on the faces the arms give, and an undo
// could take those away. Undo may also change the selection, so the result is passed through
// updateHexDir, which brings back the matching toggles and crossing choices.
void EditorScreen::UndoBoardChange() {
  if (stepNum != 1 || m_CellTaps != CellTaps::Build) return;
  const int before = m_Board.clickIndexNum;
  if (!m_Board.Undo()) return;
  if (before >= 0 && before != m_Board.clickIndexNum) m_View->SetTogglesShown(before, false);
  updateHexDir(m_Board.clickIndexNum);
  RefreshReadout();
}

void EditorScreen::ConvertBoard() {
  if (!m_Shell.editorMap.empty()) m_Board.ConvertInto(m_Shell.editorMap.front());
}

// Shows one of the three groups inside the panel and hides the other two. The panel's own
// visibility is separate, so a group can be made ready while the panel stays closed.
void EditorScreen::SetChoices(Choices state) {
  m_Choices = state;
  m_Art.crossingChoices->SetVisible(state == Choices::Crossing);
  m_Art.startChoices->SetVisible(state == Choices::StartFace);
  m_Art.goalChoices->SetVisible(state == Choices::GoalFace);
}

// The line belongs to steps 1 to 4 and is hidden from the test play onwards. Each refresh in those
// steps may run the solver within this call.
void EditorScreen::RefreshReadout() {
  const bool building = stepNum >= 1 && stepNum <= 4;
  m_Art.readoutTxt->SetVisible(building);
  if (!building || m_Shell.editorMap.empty()) return;
  m_Art.readoutTxt->SetText(m_Readout.Describe(m_Board, m_Shell.editorMap.front(), m_StartChosen, m_GoalChosen));
}

// Returns from publishing to building with the arms as they were, because setFirstAdj, which sets
// up the board on entry, is not called here. The buttons and cells that the later steps hid are
// shown again.
void EditorScreen::refreshEditor() {
  if (stepNum != 6) return;
  m_Art.refreshBtn->SetVisible(false);
  stepNum = 1;
  m_Art.stepDisplayer->GotoAndStop(1);
  m_Art.publishMc->SetVisible(false);
  m_Art.quitBtn->SetAlpha(1);
  m_Art.quitBtn->SetVisible(true);
  m_Art.nextBtn->SetVisible(true);
  m_Board.HideMarkers();
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) m_View->CellView(i)->SetVisible(true);
  m_View->SyncAll(m_Board);
  SetCellsBuilding();
  RefreshReadout();
}

// ---- Leaving from step 1, and going back ---------------------------------------------------------

void EditorScreen::quitEditor() {
  if (!m_Listening || m_Leaving) return;
  if (stepNum >= 2 && stepNum <= 5) {
    const int from = stepNum;
    m_Shell.PlayEffect(SoundId::Close);
    // Going back re-enters the step before: from step 4 the number drops to 2 and nextStep raises
    // it to 3, which runs Step3Entry. The entry methods prepare a step as if it were reached going
    // forward, so the switch below then restores what differs on the way back.
    stepNum -= 2;
    nextStep();
    // The entries of steps 2 and 3 hide this button until a choice is made. On the way back that
    // choice already exists, so the user may go on at once.
    m_Art.nextBtn->SetVisible(true);
    switch (from) {
      case 2:
        // Step 1 has no entry method, so the whole building state is set up here. The start and
        // goal are forgotten, since the arms they rest on can now change.
        m_Board.HideMarkers();
        m_StartChosen = m_GoalChosen = false;
        for (int i = 0; i < BOARD_CELL_COUNT; ++i) m_View->CellView(i)->SetVisible(true);
        m_View->SyncAll(m_Board);
        SetCellsBuilding();
        break;
      case 3:
        m_CellTaps = CellTaps::Start;
        SetChoices(Choices::StartFace);
        break;
      case 4:
        SetChoices(Choices::GoalFace);
        // Step 4 hid every cell and Step3Entry does not show them again.
        ShowCellsWithBlocks();
        DropNameFocus();
        m_Art.infoMc->SetVisible(false);
        break;
      case 5:
        LeaveTestPlay();
        m_Art.infoMc->SetVisible(true);
        break;
    }
    RefreshReadout();
    return;
  }
  if (stepNum != 1) return;
  // Leaving the screen.
  m_Shell.PlayEffect(SoundId::Close);
  m_Listening = false;
  m_Leaving = true;
  // The checking clip is already hidden at step 1, so this tween serves as a timer. It lasts 1 s,
  // longer than the slowest fade below, which ends after 0.3 + 0.5 = 0.8 s, so the screen changes
  // once everything has faded.
  m_Scope.Tween(m_Art.checking, AlphaTo(0), 1, Options(Ease::QuadOut, 0, [this] {
          m_View->Layer()->RemoveAllChildren();
          if (m_Shell.sw) m_Shell.sw->levelClear();
          m_Shell.MoveTo(ScreenId::EditorMenu);
        }));
  m_Scope.Tween(m_Art.quitBtn, AlphaTo(0), 0.5, Options(Ease::QuadOut, 0.3));
  m_Scope.Tween(m_Art.nextBtn, AlphaTo(0), 0.5, Options(Ease::QuadOut, 0.2));
  m_Scope.Tween(m_Art.stepDisplayer, AlphaTo(0), 0.5, Options(Ease::QuadOut, 0.1));
  m_Scope.Tween(m_Art.readoutTxt, AlphaTo(0), 0.5, Options(Ease::QuadOut, 0.1));
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    // An entry fade can still be running for up to 3.24 s after the screen opens, and would raise
    // the cell's alpha again.
    m_Scope.KillTween(m_CellFades[i]);
    m_View->CellView(i)->SetAlpha(0);
  }
}

// Reads the codes in the record, not the board, so ConvertBoard must have run before. A code of 0
// means an empty cell.
void EditorScreen::ShowCellsWithBlocks() {
  const LevelRecord& record = m_Shell.editorMap.front();
  for (int i = 0; i < BOARD_CELL_COUNT; ++i)
    m_View->CellView(i)->SetVisible(record.At(BOARD_ORDER[i].column, BOARD_ORDER[i].row) != 0);
}

// ---- The steps -------------------------------------------------------------------------------------

void EditorScreen::nextStep() {
  m_Shell.PlayEffect(SoundId::Close);
  ++stepNum;
  m_Art.stepDisplayer->GotoAndStop(stepNum);
  EnterStep(stepNum);
  RefreshReadout();
}

void EditorScreen::EnterStep(int step) {
  switch (step) {
    case 2: Step2Entry(); break;
    case 3: Step3Entry(); break;
    case 4: Step4Entry(); break;
    case 5: Step5Entry(); break;
    case 6: Step6Entry(); break;
    default: break;  // step 1 is set up by entering, going back and refreshing
  }
}

void EditorScreen::Step2Entry() {
  m_CellTaps = CellTaps::None;
  m_ChoicesLive = false;
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) m_View->SetTogglesShown(i, false);
  // Crossing choices left open at building would read as start faces; the panel waits for a tap.
  m_Art.alternativesContainer->SetVisible(false);
  m_Art.nextBtn->SetVisible(false);
  // Only cells with an arm can carry a start or goal; the cells hidden here are also skipped by
  // MoveSelection.
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) m_View->CellView(i)->SetVisible(m_Board.Cell(i).HasArm());
  m_View->SyncAll(m_Board);
  m_CellTaps = CellTaps::Start;
}

// Selects the cell and offers just the faces it can take. selectRedCube tests the visibility of
// these buttons, so a key can't choose a face that a tap could not.
void EditorScreen::selectStartPoint(int index) {
  const int before = m_Board.clickIndexNum;
  m_Board.Select(index);
  if (before >= 0) m_View->Sync(m_Board, before);
  m_View->Sync(m_Board, index);
  SetChoices(Choices::StartFace);
  for (const ButtonPtr& b : m_Art.s) b->SetVisible(false);
  for (int k : m_Board.Cell(index).StartFaces()) m_Art.s[k - 1]->SetVisible(true);
  m_Art.alternativesContainer->SetVisible(true);
}

void EditorScreen::selectRedCube(int face) {
  const EditorCell* cell = m_Board.Selected();
  if (m_Choices != Choices::StartFace || !cell || face < 1 || face > EDITOR_SIDES) return;
  if (!m_Art.alternativesContainer->Visible() || !m_Art.s[face - 1]->Visible()) return;
  m_Board.SetStartMarker(m_Board.clickIndexNum, face);
  LevelRecord& record = m_Shell.editorMap.front();
  // Faces count from 1 and the table from 0. The column goes into x and the row into y, the order
  // in which the readout looks the cell up again.
  record.start.plane = std::string(1, EDITOR_SIDE[face - 1].letter);
  record.start.x = cell->column;
  record.start.y = cell->row;
  m_StartChosen = true;
  // The whole board is synced because a start chosen earlier may have been shown on another cell.
  m_View->SyncAll(m_Board);
  m_Art.alternativesContainer->SetVisible(false);
  m_Art.nextBtn->SetVisible(true);
  RefreshReadout();
}

void EditorScreen::Step3Entry() {
  m_Art.nextBtn->SetVisible(false);
  // A start-face panel left open would move the start chosen before.
  m_Art.alternativesContainer->SetVisible(false);
  m_CellTaps = CellTaps::Goal;
}

// Works as selectStartPoint does, but with the three goal choices, which are numbered apart from
// the six sides.
void EditorScreen::selectFinishPoint(int index) {
  const int before = m_Board.clickIndexNum;
  m_Board.Select(index);
  if (before >= 0) m_View->Sync(m_Board, before);
  m_View->Sync(m_Board, index);
  SetChoices(Choices::GoalFace);
  for (const ButtonPtr& b : m_Art.d) b->SetVisible(false);
  for (int c : m_Board.Cell(index).GoalChoices()) m_Art.d[c - 1]->SetVisible(true);
  m_Art.alternativesContainer->SetVisible(true);
}

void EditorScreen::selectDest(int choice) {
  const EditorCell* cell = m_Board.Selected();
  if (m_Choices != Choices::GoalFace || !cell || choice < 1 || choice > 3) return;
  if (!m_Art.alternativesContainer->Visible() || !m_Art.d[choice - 1]->Visible()) return;
  m_Board.SetGoalMarker(m_Board.clickIndexNum, choice);
  LevelRecord& record = m_Shell.editorMap.front();
  record.goal.x = cell->column;
  record.goal.y = cell->row;
  // Two lookups, both counted from 1: the choice gives a side, and the side gives the letter.
  // Choice 2 reads GOAL_CHOICE_SIDE[1], and a side of 3 there would read EDITOR_SIDE[2].
  record.goal.plane = std::string(1, EDITOR_SIDE[GOAL_CHOICE_SIDE[choice - 1] - 1].letter);
  m_GoalChosen = true;
  m_View->SyncAll(m_Board);
  m_Art.alternativesContainer->SetVisible(false);
  m_Art.nextBtn->SetVisible(true);
  RefreshReadout();
}

void EditorScreen::Step4Entry() {
  // Must come first in this step: the test play, the level code and ShowCellsWithBlocks take the
  // block codes from the record. Coming back here from step 5 converts the board again.
  ConvertBoard();
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) m_View->CellView(i)->SetVisible(false);
  m_CellTaps = CellTaps::None;
  // Its cell is hidden: a goal-face panel left open would offer faces of nothing on screen.
  m_Art.alternativesContainer->SetVisible(false);
  checkLevel();
  m_Art.infoMc->SetVisible(true);
  // Ready for typing at once, as a keyboard player expects.
  m_Shell.GetRuntime().GetStage().SetFocus(m_Art.nameTxt.get());
}

// A hidden field keeping the focus would take the hex keys from the cube.
void EditorScreen::DropNameFocus() {
  Stage& stage = m_Shell.GetRuntime().GetStage();
  if (stage.FocusedField() == m_Art.nameTxt.get()) stage.SetFocus(nullptr);
}

// Fills the name box from the shell's stored name and lets the user go on; the level itself is not
// examined. Step5Entry stores the typed name, so it is still there on the way back from the test
// play.
void EditorScreen::checkLevel() {
  m_Art.nameTxt->SetText(m_Shell.playerNameForEditor);
  m_Art.nextBtn->SetVisible(true);
}

// Clears the box only when it holds exactly the anonymous name, so a name the user typed is kept.
// onFocusOut puts the anonymous name back if the box is left empty.
void EditorScreen::clearBox() {
  if (m_Art.nameTxt->Text() == ANONYMOUS_NAME) m_Art.nameTxt->SetText("");
}

void EditorScreen::onFocusOut() {
  if (m_Art.nameTxt->Text().empty()) m_Art.nameTxt->SetText(std::string(ANONYMOUS_NAME));
}

void EditorScreen::Step5Entry() {
  m_Art.checking->SetVisible(true);
  m_Art.stepDisplayer->SetVisible(false);
  m_Art.nextBtn->SetVisible(false);
  m_Art.quitBtn->SetVisible(false);
  DropNameFocus();
  playEditorLevel();
  m_Art.infoMc->SetVisible(false);
  m_Shell.playerNameForEditor = m_Art.nameTxt->Text();
  m_Shell.savePlayerPref();
}

// Hands the record to the shared stage and starts the intro over it. An intro still running is
// stopped first, and the clip's alpha, scale, position and frame are reset because an earlier run
// may have changed them. Without a stage nothing is played.
void EditorScreen::playEditorLevel() {
  m_Shell.FadeMusic(1, 4);
  PuzzleStage* stage = m_Shell.sw;
  if (!stage) return;
  m_Intro.Stop();
  stage->View()->SetVisible(true);
  m_Shell.Slot().MakeLevel(PuzzleStage::MODE_EDITOR, &m_Shell.editorMap.front(), TEST_PLAY_INDEX,
                           [this](bool) { editorLevelCompleted(); }, BOARD_STAGE_TOP);
  ClipPtr clip = m_Art.checking;
  clip->SetAlpha(1);
  clip->SetScale(1);
  clip->SetY(CHECKING_Y);
  clip->GotoAndStop(1);
  m_Intro.Start(*stage, {.clip = clip,
                         .topY = CHECKING_TOP_Y,
                         .shown = [this] { showEditorButtons(); }});
}

// The stage shows and plays (the intro started its frame loop).
void EditorScreen::showEditorButtons() {
  // The picture is taken before the quit button is shown, which keeps the button out of it.
  // createCard uses this picture later and does nothing without it.
  boardPicture = std::make_shared<Picture>(CaptureScreen(m_Shell.GetRuntime().GetStage(), BOARD_CAPTURE));
  m_Art.quitBtn->SetAlpha(1);
  m_Art.quitBtn->SetVisible(true);
}

// Ends a test play that the user breaks off. The intro is stopped before the level is cleared, so
// that it does not go on working with a stage that has lost its level.
void EditorScreen::LeaveTestPlay() {
  m_Art.checking->SetVisible(false);
  m_Art.stepDisplayer->SetVisible(true);
  m_Shell.FadeMusic(0, 2);
  m_Scope.TweenFrame(m_Art.bg, 1, 0.5, Options(Ease::BackOut));
  m_Shell.Slot().HideAllIndicators();
  m_Intro.Stop();
  if (PuzzleStage* stage = m_Shell.sw) {
    stage->Finish();
    stage->levelClear();
    stage->View()->SetAlpha(1);
  }
}

// The step check drops a completion that arrives after the user has left the test play. The next
// step comes 1 s later, when the background tween ends; the hidden quit button keeps the back key
// from changing the step in between, which would make nextStep land on the wrong one.
void EditorScreen::editorLevelCompleted() {
  if (stepNum != 5) return;
  m_Scope.TweenFrame(m_Art.bg, 1, 1, Options(Ease::BackOut, 0, [this] { nextStep(); }));
  m_Shell.Slot().HideAllIndicators();
  m_Art.checking->SetVisible(false);
  m_Art.stepDisplayer->SetVisible(true);
  m_Shell.FadeMusic(0, 2);
  m_Shell.PlayEffect(SoundId::Dropped);
  m_Art.quitBtn->SetVisible(false);
}

std::string EditorScreen::SharedText() const {
  const auto& address = m_Shell.Services().levelPageAddress;
  return address ? address(levelCode) : levelCode;
}

void EditorScreen::Step6Entry() {
  if (PuzzleStage* stage = m_Shell.sw) {
    stage->Finish();
    stage->levelClear();
  }
  m_Art.publishMc->SetVisible(true);
  const std::string text = ComposeLevelText(m_Shell.editorMap.front(), m_Art.nameTxt->Text());
  // SharedText reads levelCode, so the code has to be set before the address text and the
  // clipboard are filled. The line breaks are for display alone; the clipboard gets the text
  // unbroken.
  levelCode = encode(text, m_Shell.key);
  m_Art.levelCodeTxt->SetText(BreakToWidth(levelCode, m_Art.levelCodeTxt->Style(), LEVEL_CODE_WIDTH, LEVEL_CODE_LINES));
  // A page address opens the level with one tap from a chat; the code alone needs the game.
  const bool address = static_cast<bool>(m_Shell.Services().levelPageAddress);
  m_Art.levelAddressTxt->SetVisible(address);
  m_Art.copiedTxt->SetY(address ? -11 : -18);
  m_Art.copiedTxt->SetText(address ? "the address is on your clipboard" : "the code is on your clipboard");
  if (address)
    m_Art.levelAddressTxt->SetText(BreakToWidth(SharedText(), m_Art.levelAddressTxt->Style(), LEVEL_ADDRESS_WIDTH,
                                                LEVEL_ADDRESS_LINES));
  m_Shell.Services().clipboard.SetText(SharedText());
  m_Art.refreshBtn->SetVisible(true);
  for (const DisplayObjectPtr& o : {m_Art.publishChecking, m_Art.levelSentSign, m_Art.levelSentErrorSign,
                                    m_Art.levelDownloadSign, m_Art.levelDownloadErrorSign})
    o->SetVisible(false);
  m_Art.sendMeBtn->SetVisible(true);
  // A card saved on an earlier visit to this step has hidden this button, so it is shown again for
  // the new level.
  m_Art.downloadCardBtn->SetVisible(true);
}

// ---- The keyboard -----------------------------------------------------------------------------------

bool EditorScreen::KeyDown(AppKey key) {
  if (!m_Listening || m_Leaving) return false;
  switch (key) {
    case AppKey::Enter:
      if (!m_Art.nextBtn->Visible()) return false;
      nextStep();
      return true;
    case AppKey::Undo:
      UndoBoardChange();
      return true;
    case AppKey::Digit1:
    case AppKey::Digit2:
    case AppKey::Digit3:
      if (m_Art.alternativesContainer->Visible() && m_Choices == Choices::Crossing)
        updateHexDirFromSpecial(static_cast<int>(key) - static_cast<int>(AppKey::Digit1) + 1);
      return true;
    case AppKey::Tab:
    case AppKey::ShiftTab:
    case AppKey::Up:
    case AppKey::Down:
    case AppKey::Left:
    case AppKey::Right:
      return MoveSelection(key);
    default:
      break;
  }
  const int dir = AppKeyDir(key);
  // Sides start at 1, so 0 marks a key that belongs to no side. A side key then does what a tap on
  // that arm or face would do, under the same checks. At the goal step a side that matches none of
  // the three choices is used up without effect.
  int side = 0;
  for (int k = 1; k <= EDITOR_SIDES; ++k)
    if (EDITOR_SIDE[k - 1].dir == dir) side = k;
  if (!side) return false;
  switch (m_CellTaps) {
    case CellTaps::Build:
      if (m_Board.clickIndexNum >= 0) openCloseDir(side);
      break;
    case CellTaps::Start:
      selectRedCube(side);
      break;
    case CellTaps::Goal:
      for (int choice = 1; choice <= 3; ++choice)
        if (GOAL_CHOICE_SIDE[choice - 1] == side) selectDest(choice);
      break;
    case CellTaps::None:
      break;
  }
  return true;
}

// As a tap on the cell it reaches: the next shown cell in the board order for Tab, the next one
// along the row or column for the arrows; from no selection, the board's middle. False while the
// board takes no cell choices, so the keys move the focus over the buttons instead.
bool EditorScreen::MoveSelection(AppKey key) {
  if (m_CellTaps == CellTaps::None) return false;
  auto usable = [this](int i) { return i >= 0 && m_View->CellView(i)->Visible(); };
  const int from = m_Board.clickIndexNum;
  int to = -1;
  if (!usable(from)) {
    const int middle = EditorBoard::IndexOf(3, 2);
    to = usable(middle) ? middle : -1;
    for (int i = 0; to < 0 && i < BOARD_CELL_COUNT; ++i)
      if (usable(i)) to = i;
  } else if (key == AppKey::Tab || key == AppKey::ShiftTab) {
    // Adding one less than the cell count steps backwards without going negative: with 29 cells,
    // from cell 5, (5 + 28) % 29 = 4. The loop looks at the other 28 cells once each at most and
    // stops at the first shown one.
    const int step = key == AppKey::Tab ? 1 : BOARD_CELL_COUNT - 1;
    for (int n = 1, i = (from + step) % BOARD_CELL_COUNT; n < BOARD_CELL_COUNT && to < 0;
         ++n, i = (i + step) % BOARD_CELL_COUNT)
      if (usable(i)) to = i;
  } else {
    const int dr = key == AppKey::Up ? -1 : key == AppKey::Down ? 1 : 0;
    const int dc = key == AppKey::Left ? -1 : key == AppKey::Right ? 1 : 0;
    int row = BOARD_ORDER[from].row + dr, column = BOARD_ORDER[from].column + dc;
    // Walks in a straight line past hidden cells until it meets a shown one or IndexOf reports
    // that the board has ended.
    for (int i = EditorBoard::IndexOf(row, column); i >= 0 && to < 0;
         row += dr, column += dc, i = EditorBoard::IndexOf(row, column))
      if (usable(i)) to = i;
  }
  // With nowhere to go the key takes the cell it is on, so its choices show again.
  if (to < 0 && usable(from)) to = from;
  if (to >= 0) OnCellTap(to);
  return true;
}

// ---- The level card --------------------------------------------------------------------------------

void EditorScreen::createCard() {
  if (stepNum != 6 || !boardPicture || !m_CardMaker) return;
  // The callbacks point at this screen, which is why Leave cancels a save still under way.
  m_CardMaker->Save(*boardPicture, m_Art.nameTxt->Text(), levelCode, [this] { onSave(); }, [this] { onAddError(); });
}

// The button goes away after a successful save, so the same card is not saved twice. After an
// error it stays, and the user can try again.
void EditorScreen::onSave() {
  m_Art.levelDownloadSign->SetVisible(true);
  m_Art.levelDownloadErrorSign->SetVisible(false);
  m_Art.downloadCardBtn->SetVisible(false);
}

void EditorScreen::onAddError() { m_Art.levelDownloadErrorSign->SetVisible(true); }

}  // namespace tirvo
