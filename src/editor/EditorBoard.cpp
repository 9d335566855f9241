// The editor board's rules: arm toggles, the crossing table, markers, undo and conversion to block codes.
#include "editor/EditorBoard.h"

#include "engine/BlockCodes.h"
#include "engine/Direction.h"

namespace tirvo {
namespace {

// Enough for any session of building; the oldest changes go first.
constexpr size_t HISTORY_LIMIT = 1000;

}  // namespace

// The position in this table is also the index into EditorCell::arms, so reordering rows would
// change which arm each side number flips and which code it gives.
const std::array<EditorSide, EDITOR_SIDES> EDITOR_SIDE = {{
    {'U', FLAG_U, DIR_U},
    {'B', FLAG_B, DIR_B},
    {'R', FLAG_R, DIR_R},
    {'D', FLAG_D, DIR_D},
    {'F', FLAG_F, DIR_F},
    {'L', FLAG_L, DIR_L},
}};

// Each row leaves out one opposite pair: the first has U, B, D and F, without R and L. A cell can
// match one row at most.
const std::array<CrossingRow, 3> CROSSING_ROWS = {{
    {{true, true, false, true, true, false}, {xFB_UD, xUD_FB, nFB__UD}},
    {{true, false, true, true, false, true}, {xLR_UD, xUD_LR, n__LRUD}},
    {{false, true, true, false, true, true}, {xLR_FB, xFB_LR, nFBLR__}},
}};

int SideOfLetter(char letter) {
  for (int k = 1; k <= EDITOR_SIDES; ++k)
    if (EDITOR_SIDE[k - 1].letter == letter) return k;
  return 0;
}

bool EditorCell::HasArm() const {
  for (bool a : arms)
    if (a) return true;
  return false;
}

// A chosen crossing replaces the sum, since the same four arms can stand for several codes.
// Otherwise arms on sides 1 and 3 give FLAG_U + FLAG_R.
unsigned EditorCell::Code() const {
  if (crossing) return crossing;
  unsigned code = 0;
  for (int k = 1; k <= EDITOR_SIDES; ++k)
    if (arms[k - 1]) code += EDITOR_SIDE[k - 1].flag;
  return code;
}

// The arms must match exactly, so a cell with three or five arms has no alternatives.
const CrossingRow* EditorCell::Alternatives() const {
  for (const CrossingRow& row : CROSSING_ROWS)
    if (row.arms == arms) return &row;
  return nullptr;
}

// Arms on sides 1 and 4 leave faces 2, 3, 5 and 6. A cell with all six arms offers none.
std::vector<int> EditorCell::StartFaces() const {
  std::vector<int> faces;
  if (crossing || !HasArm()) return faces;
  for (int k = 1; k <= EDITOR_SIDES; ++k)
    if (!arms[k - 1]) faces.push_back(k);
  return faces;
}

// Choices are translated to sides first: choice 2 is side 3, so it tests arms[2]. Arms on sides 1
// and 4 leave choices 2 and 3.
std::vector<int> EditorCell::GoalChoices() const {
  std::vector<int> choices;
  if (crossing || !HasArm()) return choices;
  for (int choice = 1; choice <= 3; ++choice)
    if (!arms[GOAL_CHOICE_SIDE[choice - 1] - 1]) choices.push_back(choice);
  return choices;
}

// Positions are fixed here for the board's lifetime; ConvertInto uses them to place each code in
// the map.
EditorBoard::EditorBoard() {
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    m_Cells[i].row = BOARD_ORDER[i].row;
    m_Cells[i].column = BOARD_ORDER[i].column;
  }
}

int EditorBoard::IndexOf(int row, int column) {
  for (int i = 0; i < BOARD_CELL_COUNT; ++i)
    if (BOARD_ORDER[i].row == row && BOARD_ORDER[i].column == column) return i;
  return -1;
}

void EditorBoard::setFirstAdj() {
  // Fields are cleared one by one because assigning a fresh cell would also wipe its row and
  // column.
  for (EditorCell& cell : m_Cells) {
    cell.arms = {};
    cell.crossing = 0;
    cell.redCube = 0;
    cell.dest = 0;
  }
  clickIndexNum = -1;
  m_History.clear();
}

bool EditorBoard::Select(int index) {
  if (index < 0 || index >= BOARD_CELL_COUNT) return false;
  clickIndexNum = index;
  return true;
}

const EditorCell* EditorBoard::Selected() const {
  // The range is checked again because clickIndexNum is public and can be set without Select.
  return clickIndexNum >= 0 && clickIndexNum < BOARD_CELL_COUNT ? &m_Cells[clickIndexNum] : nullptr;
}

// Must run before the cell is changed, with a valid index, as it stores the state Undo will
// restore. At the limit the oldest entry makes room.
void EditorBoard::Remember(int index) {
  if (m_History.size() >= HISTORY_LIMIT) m_History.erase(m_History.begin());
  m_History.push_back({index, m_Cells[index].arms, m_Cells[index].crossing});
}

bool EditorBoard::openCloseDir(int side) {
  // Rejected before Remember, so a refused click leaves no empty undo step.
  if (!Selected() || side < 1 || side > EDITOR_SIDES) return false;
  Remember(clickIndexNum);
  EditorCell& cell = m_Cells[clickIndexNum];
  // A crossing fits only its exact set of arms, so flipping one ends it. Undo brings both back
  // together.
  cell.crossing = 0;
  cell.arms[side - 1] = !cell.arms[side - 1];
  return true;
}

bool EditorBoard::ChooseCrossing(int button) {
  const EditorCell* selected = Selected();
  if (!selected || button < 1 || button > 3) return false;
  const CrossingRow* row = selected->Alternatives();
  if (!row) return false;
  const unsigned choice = row->choices[button - 1];
  // A choice that is not a cross code is stored as 0, which makes Code fall back to the sum of the
  // arms.
  const unsigned crossing = IsCrossCode(choice) ? choice : 0u;
  // Pressing the button already in force adds nothing to the history.
  if (crossing == selected->crossing) return false;
  Remember(clickIndexNum);
  m_Cells[clickIndexNum].crossing = crossing;
  return true;
}

// Markers are not recorded in the history, so they stay as they are.
bool EditorBoard::Undo() {
  if (m_History.empty()) return false;
  // Copied, since a reference would dangle after pop_back.
  const Change change = m_History.back();
  m_History.pop_back();
  m_Cells[change.index].arms = change.arms;
  m_Cells[change.index].crossing = change.crossing;
  clickIndexNum = change.index;
  return true;
}

void EditorBoard::SetStartMarker(int index, int face) {
  // Clearing every cell first keeps the marker on one cell at most; an index off the board
  // therefore just hides it.
  for (EditorCell& cell : m_Cells) cell.redCube = 0;
  if (index >= 0 && index < BOARD_CELL_COUNT) m_Cells[index].redCube = face;
}

void EditorBoard::SetGoalMarker(int index, int choice) {
  for (EditorCell& cell : m_Cells) cell.dest = 0;
  if (index >= 0 && index < BOARD_CELL_COUNT) m_Cells[index].dest = choice;
}

void EditorBoard::HideMarkers() {
  SetStartMarker(-1, 0);
  SetGoalMarker(-1, 0);
}

void EditorBoard::ConvertInto(LevelRecord& record) const {
  // A map of another size is replaced by zeros. One that already fits is kept, so entries outside
  // the board's cells retain their values.
  if (record.Rows() != BOARD_ROWS || record.Columns() != BOARD_COLUMNS)
    record.map.assign(BOARD_ROWS, std::vector<unsigned>(BOARD_COLUMNS, 0u));
  for (const EditorCell& cell : m_Cells) record.map[cell.row][cell.column] = cell.Code();
}

}  // namespace tirvo
