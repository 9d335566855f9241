// `tirvo level list` and `tirvo level solve`: the built-in levels with their swipe answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/LevelTool.h"
#include "cli/ToolRun.h"
#include "engine/BuiltinLevels.h"
#include "engine/SwipeSolver.h"

namespace tirvo::cli {
namespace {


// Compares the list and solve commands with the built-in levels and the swipe solver they are
// built on. For the JSON list, each record is matched field by field and its printed path is then
// replayed on the solver's own grid, each swipe starting where the one before it ended. A swipe
// has to move, and only the last may reach the goal. The solve command is checked against a direct
// call of the solver, and the remaining tests cover the plain list, the refusals and the help.
TEST(LevelListCommand, JsonHoldsEveryRecordWithAPathThatReachesItsGoal) {
  const ToolRun run = RunTool(LevelList, {"--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto list = nlohmann::json::parse(run.out);
  ASSERT_EQ(list.size(), BuiltinLevels().size());
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& j = list[i];
    const LevelRecord& r = BuiltinLevels()[i];
    EXPECT_EQ(j["level"], i + 1);
    EXPECT_EQ(j["name"], r.name);
    EXPECT_EQ(j["map"].size(), r.map.size());
    EXPECT_EQ(j["properties"]["x"], r.properties.x);
    EXPECT_EQ(j.contains("creator"), r.creator.has_value());
    // The printed path, swipe by swipe, ends on the goal with its last swipe.
    SwipeSolver solver;
    ASSERT_TRUE(solver.Solve(r));
    const std::string path = j["path"];
    ASSERT_EQ(static_cast<int>(path.size()), j["swipes"].get<int>());
    const Connection* at = SwipeSolver::FaceCentre(solver.Grid(), r.start);
    const Connection* goal = SwipeSolver::FaceCentre(solver.Grid(), r.goal);
    for (size_t k = 0; k < path.size(); ++k) {
      const SwipeRun step = SwipeSolver::Run(at, SwipeSolver::LetterIndicator(path[k]), goal);
      ASSERT_GT(step.rolls, 0) << "level " << i + 1 << " swipe " << k;
      EXPECT_EQ(step.reachedGoal, k + 1 == path.size()) << "level " << i + 1;
      at = step.end;
    }
  }
}

TEST(LevelListCommand, PlainListHasOneLinePerLevel) {
  const ToolRun run = RunTool(LevelList, {});
  ASSERT_EQ(run.code, 0);
  // Counting newlines also requires the last level's line to end in one.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(BuiltinLevels().size()));
  // Matches only at the very start: the number 1, the name, then a space with more to follow.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')).rfind("1 " + BuiltinLevels()[0].name + " ", 0), 0u);
}

TEST(LevelSolve, SwipesAnswerAnyLevelAndBoardLevelsAlsoByCells) {
  const ToolRun small = RunTool(LevelSolve, {"builtin:1"});
  ASSERT_EQ(small.code, 0) << small.err;
  const auto a = nlohmann::json::parse(small.out);
  SwipeSolver solver;
  // The command numbers levels from 1 and the vector from 0, so builtin:1 is entry 0 here and
  // builtin:120 is entry 119 below.
  const auto expect = solver.Solve(BuiltinLevels()[0]);
  EXPECT_EQ(a["swipes"], expect->swipes);
  EXPECT_EQ(a["path"], expect->path);
  // The cell search runs only on 7 x 6 boards, so the key is absent for this level and present for
  // level 120.
  EXPECT_FALSE(a.contains("cells"));

  const ToolRun board = RunTool(LevelSolve, {"builtin:120"});
  ASSERT_EQ(board.code, 0) << board.err;
  const auto b = nlohmann::json::parse(board.out);
  EXPECT_EQ(b["swipes"], solver.Solve(BuiltinLevels()[119])->swipes);
  ASSERT_TRUE(b.contains("cells"));
  EXPECT_TRUE(b["cells"].contains("letters"));
}

TEST(LevelListCommand, BadArgumentsGiveOneLineAndExit2) {
  // Each case pairs a command with its arguments. The third asks for a cell search by --from on
  // builtin:1, which has none, and the last names a level number beyond those accepted.
  const std::pair<LevelCommand, std::vector<std::string>> cases[] = {
      {LevelList, {"--csv"}},
      {LevelList, {"builtin:1"}},
      {LevelSolve, {"builtin:1", "--from", "0", "0", "U"}},
      {LevelSolve, {"builtin:121"}},
  };
  for (const auto& [command, args] : cases) ExpectOneLineRefusal(RunTool(command, args));
  for (LevelCommand c : {LevelList, LevelSolve}) EXPECT_NE(RunTool(c, {"--help"}).out.find("swipe"), std::string::npos);
}

}  // namespace
}  // namespace tirvo::cli
