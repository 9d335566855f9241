// What the swipe solver finds for the board as it stands: the line under the editor's board.
#pragma once

#include <string>

#include "editor/EditorBoard.h"
#include "engine/LevelRecord.h"
#include "engine/SwipeSolver.h"

namespace tirvo {

inline constexpr const char* READOUT_NO_START = "no start yet";
inline constexpr const char* READOUT_NO_GOAL = "no goal yet";
inline constexpr const char* READOUT_UNREACHABLE = "the goal cannot be reached";

class EditorReadout final {
 public:
  // The record gives start, goal and drawing; its map is replaced by the board's codes. A start
  // or goal not chosen, or on a face the board no longer offers, is reported as missing.
  std::string Describe(const EditorBoard& board, const LevelRecord& record, bool startChosen, bool goalChosen);

  // "solvable in N swipes" (one swipe: "solvable in 1 swipe").
  static std::string Solvable(int swipes);

 private:
  SwipeSolver m_Solver;
  LevelRecord m_Record;
};

}  // namespace tirvo
