// The board-level answer of `tirvo level solve`, for other parts of the command to reuse.
#pragma once

#include <iosfwd>

#include "engine/LevelRecord.h"
#include "random/PathSolver.h"

namespace tirvo::cli {

// True for the 7 x 6 records of the editor, shared and random levels, which the path solver reads.
bool IsBoardLevel(const LevelRecord& record);

// Writes {"solutions": [...], "shortest": CODE|null, "letters": LETTERS|null} and a newline:
// every path code from `from` in the order found, the first of the fewest moves, its swipes.
void WriteBoardSolution(const LevelRecord& record, const SolverPosition& from, std::ostream& out);

}  // namespace tirvo::cli
