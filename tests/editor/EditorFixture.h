// The editor scenario tests' fixture: the whole shell on the virtual clock, entered on the editor
// screen, with taps on cells, arm toggles and choices by name.
#pragma once

#include <string>
#include <vector>

#include "editor/EditorScreen.h"
#include "engine/PuzzleStage.h"
#include "platform/Button.h"
#include "shell/ShellFixture.h"

namespace tirvo::testing {

class EditorFixture : public ShellFixture {
 protected:
  // The slowest entry fade: the last cell, 1 + 0.08 x 28 s.
  static constexpr int64_t ENTRY_MS = 3300;
  // The stage's build and the level intro: the clip's 3 s, then 0.5 s + 0.5 s of fade.
  static constexpr int64_t INTRO_MS = 4200;

  void EnterEditor() {
    StartToMenu();
    shell->MoveTo(ScreenId::Editor);
    Advance(ENTRY_MS);
    ASSERT_NE(Editor(), nullptr);
  }

  EditorScreen* Editor() { return dynamic_cast<EditorScreen*>(shell->CurrentScreenObject()); }
  const EditorBoard& Board() { return Editor()->Board(); }
  const LevelRecord& Record() { return shell->editorMap.front(); }

  static int Index(int row, int column) { return EditorBoard::IndexOf(row, column); }
  static std::string Cell(int row, int column) { return EditorBoardView::CellName(row, column); }

  void TapAt(const DisplayObjectPtr& object) {
    ASSERT_TRUE(object);
    const Point p = object->LocalToStage({0, 0});
    Tap(p.x, p.y);
  }
  void TapCell(int row, int column) { TapAt(Editor()->BoardView().CellView(Index(row, column))); }
  // Selects the cell (if it is not) and taps its arm toggle of each listed side.
  void ToggleArms(int row, int column, const std::vector<int>& sides) {
    if (!Editor()->BoardView().Toggle(Index(row, column), 1)->Visible()) TapCell(row, column);
    for (int k : sides) TapAt(Editor()->BoardView().Toggle(Index(row, column), k));
  }
  void TapButton(const ButtonPtr& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->Visible());
    TapAt(button);
  }
  // The ground beside the board, clear of every cell.
  void TapBackground() { Tap(312, 200); }
  void Next() { TapButton(Editor()->Art().nextBtn); }

  // Picks the start (cell, face k) and goal (cell, choice c) through the steps 2 and 3.
  void ChooseStart(int row, int column, int face) {
    TapCell(row, column);
    TapButton(Editor()->Art().s[face - 1]);
  }
  void ChooseGoal(int row, int column, int choice) {
    TapCell(row, column);
    TapButton(Editor()->Art().d[choice - 1]);
  }

  bool ShownOnScreen(const DisplayObjectPtr& o) {
    for (const DisplayObject* p = o.get(); p; p = p->Parent())
      if (!p->Visible()) return false;
    return true;
  }
  int ShownCells() {
    int n = 0;
    for (int i = 0; i < BOARD_CELL_COUNT; ++i) n += Editor()->BoardView().CellView(i)->Visible();
    return n;
  }
};

}  // namespace tirvo::testing
