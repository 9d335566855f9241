// The editor screen: building on the 29-cell board, choosing the start and the goal, naming,
// the test play that proves the level, and publishing its code.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "art/EditorArt.h"
#include "editor/EditorBoard.h"
#include "editor/EditorBoardView.h"
#include "editor/EditorReadout.h"
#include "editor/LevelCard.h"
#include "platform/Picture.h"
#include "platform/Runtime.h"
#include "shell/App.h"
#include "shell/LevelIntro.h"
#include "shell/Screen.h"

namespace tirvo {

class EditorScreen final : public Screen {
 public:
  static constexpr int TEST_PLAY_INDEX = 2;  // not read in the editor's mode

  explicit EditorScreen(AppShell& shell);
  ~EditorScreen() override;

  ScreenId Id() const override { return ScreenId::Editor; }
  void Enter() override;
  bool OnBack() override;
  void Leave() override;
  // The stage's completion call of the test play.
  void editorLevelCompleted();

  // Building (a tap on a cell or on the background, on an arm toggle, on a crossing button).
  void setFirstAdj();
  void updateHexDir(int index);  // -1: the background
  void openCloseDir(int side);
  void checkAlternative();
  void updateHexDirFromSpecial(int button);
  void ConvertBoard();
  void refreshEditor();
  void quitEditor();
  void quitEditorB();
  // Ctrl+Z at step 1: the last change of arms or crossing is undone.
  void UndoBoardChange();
  // Every step by keyboard: arrows and Tab move the selected cell, the hex keys are the sides
  // (arms at step 1, faces at steps 2 and 3), 1 2 3 the crossing choices, Enter is next.
  // True when the key was used (the key focus then leaves it alone).
  bool KeyDown(AppKey key);

  // The steps.
  void nextStep();
  void selectStartPoint(int index);
  void selectRedCube(int face);
  void selectFinishPoint(int index);
  void selectDest(int choice);
  void checkLevel();
  void clearBox();
  void onFocusOut();
  void playEditorLevel();
  void showEditorButtons();
  void createCard();
  void onSave();
  void onAddError();

  int stepNum = 1;
  std::string levelCode;
  // The board picture of the latest test play (320 x 540, transparent where nothing was drawn).
  PicturePtr boardPicture;

  // For tests and tools.
  const EditorBoard& Board() const { return m_Board; }
  const EditorArt& Art() const { return m_Art; }
  const EditorBoardView& BoardView() const { return *m_View; }
  bool IntroRunning() const { return m_Intro.Running(); }

 private:
  enum class CellTaps { None, Build, Start, Goal };
  enum class Choices { Crossing, StartFace, GoalFace };

  TweenId FadeIn(const DisplayObjectPtr& object, double seconds, double delay);
  void OnCellTap(int index);
  void SetChoices(Choices state);
  void ShowCrossingPictures(const EditorCell& cell);
  void SetCellsBuilding();
  void RefreshReadout();
  void LeaveTestPlay();
  void EnterStep(int step);
  void Step2Entry();
  void Step3Entry();
  void Step4Entry();
  void Step5Entry();
  void Step6Entry();
  // What the publish step copies: the level's page address where there is one, else its code.
  std::string SharedText() const;
  void ShowCellsWithBlocks();
  bool MoveSelection(AppKey key);
  void DropNameFocus();

  EditorArt m_Art;
  EditorBoard m_Board;
  std::unique_ptr<EditorBoardView> m_View;
  EditorReadout m_Readout;
  std::unique_ptr<LevelCardMaker> m_CardMaker;
  CellTaps m_CellTaps = CellTaps::None;
  Choices m_Choices = Choices::Crossing;
  bool m_ChoicesLive = false;  // the crossing buttons answer
  bool m_StartChosen = false;
  bool m_GoalChosen = false;
  bool m_Listening = false;     // the back key, quitBtn and background taps
  bool m_Leaving = false;
  ListenerId m_KeyListener = 0;
  std::array<TweenId, BOARD_CELL_COUNT> m_CellFades{};
  LevelIntro m_Intro;
};

}  // namespace tirvo
