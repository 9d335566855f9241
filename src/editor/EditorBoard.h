// The editor's 29 cells as data: arms, crossings, markers, the selection, undo and the block codes they make.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/LevelRecord.h"

namespace tirvo {

// Sides 1..6 of a cell, clockwise from the top; side k and k + 3 are opposite.
inline constexpr int EDITOR_SIDES = 6;
struct EditorSide {
  char letter;    // the face it covers
  unsigned flag;  // the block code flag of its arm
  int dir;        // the Connection direction (DIR_U ...)
};
// Index k - 1 for side k.
extern const std::array<EditorSide, EDITOR_SIDES> EDITOR_SIDE;
// The side whose face letter is `letter`, or 0.
int SideOfLetter(char letter);
// Goal-face choices 1..3 lie on sides 1, 3 and 5 ("U", "R", "F").
inline constexpr std::array<int, 3> GOAL_CHOICE_SIDE = {1, 3, 5};

// Where four arms make two straight lines: what the three crossing buttons choose.
struct CrossingRow {
  std::array<bool, EDITOR_SIDES> arms;  // exactly these arms present
  std::array<unsigned, 3> choices;      // two cross codes, then the plain junction
};
extern const std::array<CrossingRow, 3> CROSSING_ROWS;

struct EditorCell {
  int row = 0;
  int column = 0;
  std::array<bool, EDITOR_SIDES> arms{};  // arms[k - 1] for side k
  unsigned crossing = 0;                  // 0 or a cross code
  int redCube = 0;                        // start marker on face 1..6, 0 hidden
  int dest = 0;                           // goal marker on choice 1..3, 0 hidden

  bool HasArm() const;
  bool Arm(int side) const { return side >= 1 && side <= EDITOR_SIDES && arms[side - 1]; }
  // The crossing when one is chosen, else the sum of the arms' flags (0 without arms).
  unsigned Code() const;
  // The crossing table's row for these arms, or nullptr.
  const CrossingRow* Alternatives() const;
  // Start faces the cell offers (sides without an arm; none on a crossing or an empty cell).
  std::vector<int> StartFaces() const;
  // Goal choices 1..3 it offers (sides 1, 3, 5 without an arm; none on a crossing or empty cell).
  std::vector<int> GoalChoices() const;
};

class EditorBoard final {
 public:
  EditorBoard();

  static int IndexOf(int row, int column);  // -1 when not a board cell
  const EditorCell& Cell(int index) const { return m_Cells[static_cast<size_t>(index)]; }
  const std::array<EditorCell, BOARD_CELL_COUNT>& Cells() const { return m_Cells; }

  // Every cell empty, no markers, no selection, no undo history.
  void setFirstAdj();

  int clickIndexNum = -1;
  bool Select(int index);  // false for an index off the board
  void ClearSelection() { clickIndexNum = -1; }
  const EditorCell* Selected() const;

  // Flips arm `side` of the selected cell, dropping its crossing; false when nothing changed.
  bool openCloseDir(int side);
  // Crossing button 1..3 of the selected cell's row; false when it offers none or nothing changed.
  bool ChooseCrossing(int button);
  // Puts back the arms and crossings before the last change (and selects the cell it touched).
  bool Undo();
  bool CanUndo() const { return !m_History.empty(); }

  // Markers: shown on one cell at most each; 0 hides them everywhere.
  void SetStartMarker(int index, int face);
  void SetGoalMarker(int index, int choice);
  void HideMarkers();

  // The block codes of all 29 cells into the record's map (the record's other fields are kept).
  void ConvertInto(LevelRecord& record) const;

 private:
  struct Change {
    int index;
    std::array<bool, EDITOR_SIDES> arms;
    unsigned crossing;
  };
  void Remember(int index);

  std::array<EditorCell, BOARD_CELL_COUNT> m_Cells;
  std::vector<Change> m_History;
};

}  // namespace tirvo
