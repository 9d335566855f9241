// The solver's verdict on the editor board, in a maker's words.
#include "editor/EditorReadout.h"

#include <algorithm>

namespace tirvo {
namespace {

// Turns the board and the chosen start and goal into one line of text, running the solver only
// when both choices still stand. This check accepts a point if it lies on the board, names a
// single face letter and that face is among those its cell offers now. Describe tests the start
// before the goal, so with both missing the start is reported.
bool Offers(const EditorBoard& board, const LevelPoint& point, bool goal) {
  const int index = EditorBoard::IndexOf(point.y, point.x);
  if (index < 0 || point.plane.size() != 1) return false;
  const EditorCell& cell = board.Cell(index);
  const int side = SideOfLetter(point.plane[0]);
  if (goal) {
    const std::vector<int> choices = cell.GoalChoices();
    for (int c : choices)
      if (GOAL_CHOICE_SIDE[c - 1] == side) return true;
    return false;
  }
  const std::vector<int> faces = cell.StartFaces();
  return std::find(faces.begin(), faces.end(), side) != faces.end();
}

}  // namespace

std::string EditorReadout::Solvable(int swipes) {
  return "solvable in " + std::to_string(swipes) + (swipes == 1 ? " swipe" : " swipes");
}

std::string EditorReadout::Describe(const EditorBoard& board, const LevelRecord& record, bool startChosen,
                                    bool goalChosen) {
  if (!startChosen || !Offers(board, record.start, false)) return READOUT_NO_START;
  if (!goalChosen || !Offers(board, record.goal, true)) return READOUT_NO_GOAL;
  // The board's codes go into a copy, so the caller's record keeps its own map.
  m_Record = record;
  board.ConvertInto(m_Record);
  const std::optional<SwipeSolution> solution = m_Solver.Solve(m_Record);
  if (!solution || !solution->solved) return READOUT_UNREACHABLE;
  return Solvable(solution->swipes);
}

}  // namespace tirvo
