// `tirvo level solve LEVEL`: the fewest swipes and a path, and for board levels every path the
// random mode's cell search finds.
#include "cli/LevelSolveCommand.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/LevelArgument.h"
#include "cli/LevelTool.h"
#include "engine/SwipeSolver.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Answers how a level can be solved, with two searches. Without --from, LevelSolve prints the
// swipe solver's answer and, for a level on the editor's board, nests the cell search's answer
// under "cells". With --from it prints the cell search alone, from a position built out of the
// three values given. WriteBoardSolution serves both cases by writing to whichever stream it is
// handed.
constexpr const char* HELP =
    "usage: tirvo level solve LEVEL\n"
    "       tirvo level solve LEVEL --from X Y PLANE_TEXT\n\n"
    "LEVEL is a level code, a level link (tirvo://CODE), builtin:N or a JSON level record.\n"
    "Solves it with the swipe solver, which plays by the stage's own rules (one move per swipe,\n"
    "runs stopping where the stage stops them), and prints one line of JSON:\n"
    "  {\"swipes\": N, \"path\": LETTERS, \"reachable\": N, \"dead\": N, \"cells\": {...}}\n"
    "  swipes     the fewest swipes from the start to the goal, or null when there is none\n"
    "  path       one minimal path, one letter (R D F L U B) per swipe, or null\n"
    "  reachable  resting places the cube can reach (the start included, the goal not)\n"
    "  dead       of those, the places from which the goal can no longer be reached\n"
    "  cells      7 x 6 board levels only (editor, shared and random levels are): the random\n"
    "             mode's cell-by-cell search, depth first, for every path from the start to\n"
    "             the goal that repeats no position:\n"
    "    {\"solutions\": [PATH, ...], \"shortest\": PATH, \"letters\": LETTERS}\n"
    "    solutions  path codes in the order found; each move adds row, column, plane text,\n"
    "               move letter and \"_\" (20Fx_21FR_ is one move R from row 2, column 0, face F)\n"
    "    shortest   the first path with the fewest cell moves, or null when there is none\n"
    "    letters    the swipes that replay it, or null when there is none\n"
    "--from X Y PLANE_TEXT prints only the cell search's answer, searched from column X, row Y\n"
    "and a plane text instead of the start: a face (U), a corner (BD), a cross junction (xBD)\n"
    "or a straight way over a cross (FBxU). It needs a 7 x 6 board level.\n"
    "Bad input prints a one-line reason on stderr and exits 2.\n";

// Accepts only a text that is a number from end to end: "", "3x" and a value too large for int
// give none. A minus sign does parse, so the range is left to the caller.
std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The swipe solver's answer, with the board answer beside it for board levels.
void WriteSwipeSolution(const LevelRecord& record, std::ostream& out) {
  SwipeSolver solver;
  const auto answer = solver.Solve(record);
  const bool solved = answer && answer->solved;
  nlohmann::ordered_json j;
  j["swipes"] = solved ? nlohmann::ordered_json(answer->swipes) : nlohmann::ordered_json(nullptr);
  j["path"] = solved ? nlohmann::ordered_json(answer->path) : nlohmann::ordered_json(nullptr);
  // Taken from the answer even when it holds no solution, so swipes may be null while reachable
  // and dead still carry counts. Only a missing answer gives 0 for both.
  j["reachable"] = answer ? answer->reachable : 0;
  j["dead"] = answer ? answer->dead : 0;
  if (IsBoardLevel(record)) {
    // The board answer is caught as text and parsed back in, so it has the same fields here as
    // when --from prints it alone. Parsing skips its final newline.
    std::ostringstream cells;
    WriteBoardSolution(record, StartPosition(record), cells);
    j["cells"] = nlohmann::ordered_json::parse(cells.str());
  }
  out << j.dump() << "\n";
}

}  // namespace

// Checks the length of every row, so a map with seven rows of uneven length is refused. The cell
// search is run only on levels that pass this.
bool IsBoardLevel(const LevelRecord& record) {
  if (record.Rows() != BOARD_ROWS) return false;
  for (const auto& row : record.map)
    if (static_cast<int>(row.size()) != BOARD_COLUMNS) return false;
  return true;
}

// The caller makes sure that record is a board level and that from lies on it; neither is checked
// here.
void WriteBoardSolution(const LevelRecord& record, const SolverPosition& from, std::ostream& out) {
  PathSolver solver;
  const std::vector<std::string>& solutions = solver.Search(record, from);
  nlohmann::ordered_json j;
  j["solutions"] = solutions;
  // Both fields are set to null first, which fixes their place in the output and leaves them null
  // when the search finds no path.
  j["shortest"] = nullptr;
  j["letters"] = nullptr;
  // An index is given only when there is a path to choose. The letters are worked out from that
  // same path, so the two fields belong together.
  if (const std::optional<std::size_t> i = ShortestIndex(solutions)) {
    j["shortest"] = solutions[*i];
    j["letters"] = minimisePath(record, solutions[*i]);
  }
  out << j.dump() << "\n";
}

// Checks the words first, then the level, then the --from values, which can only be judged against
// a loaded board. Help is recognised only as the first argument.
int LevelSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* ME = "tirvo level solve: ";
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << HELP;
    return 0;
  }
  std::optional<std::string> level;
  std::optional<std::vector<std::string>> from;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--from") {
      if (from) {
        err << ME << "--from given twice\n";
        return 2;
      }
      // Three values must follow. In "LEVEL --from 2 3 U" i is 1 and there are 5 arguments, so 4
      // is still in range; without the U there are 4 and it is refused.
      if (i + 3 >= args.size()) {
        err << ME << "--from needs X Y PLANE_TEXT\n";
        return 2;
      }
      // Copies the half-open range from i + 1 to i + 4, which is three values, and i then skips
      // them so that they are not read as levels or options.
      from = std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.begin() + static_cast<long>(i) + 4);
      i += 3;
    } else if (args[i].starts_with("--")) {
      err << ME << "unknown option '" << Printable(args[i]) << "' (see tirvo level solve --help)\n";
      return 2;
    } else if (level) {
      err << ME << "expected one LEVEL (see tirvo level solve --help)\n";
      return 2;
    } else {
      level = args[i];
    }
  }
  if (!level) {
    err << ME << "expected one LEVEL (see tirvo level solve --help)\n";
    return 2;
  }
  LevelRecord record;
  std::string error;
  if (!LoadLevelArgument(*level, record, error)) {
    err << ME << error << "\n";
    return 2;
  }
  if (!from) {
    WriteSwipeSolution(record, out);
    return 0;
  }
  // Only --from needs the board. Without it a level of another size is still solved, just without
  // "cells".
  if (!IsBoardLevel(record)) {
    err << ME << "--from needs a 7 x 6 board level (this one has " << record.Rows() << " rows of "
        << record.Columns() << " columns)\n";
    return 2;
  }
  // A first value only; it is replaced below once all three values have passed.
  SolverPosition position = StartPosition(record);
  {
    const std::optional<int> x = ParseInt((*from)[0]);
    const std::optional<int> y = ParseInt((*from)[1]);
    // Tests that both numbers exist before using them. X is the column and Y the row, which on the
    // 7 x 6 board means 0 to 5 and 0 to 6.
    if (!x || !y || !record.Inside(*x, *y)) {
      err << ME << "--from X Y must be a column 0-" << BOARD_COLUMNS - 1 << " and a row 0-" << BOARD_ROWS - 1 << "\n";
      return 2;
    }
    // Checked before PositionAt is given the text, so only a recognised plane text gets that far.
    if (!IsPlaneText((*from)[2])) {
      err << ME << "'" << (*from)[2] << "' is not a plane text (U, BD, xBD or FBxU style)\n";
      return 2;
    }
    position = PositionAt(record, *x, *y, (*from)[2]);
  }
  WriteBoardSolution(record, position, out);
  return 0;
}

}  // namespace tirvo::cli
