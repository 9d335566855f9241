// `tirvo level solve`: the JSON answer for board levels and the refusals of bad input.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli/LevelTool.h"
#include "cli/ToolRun.h"
#include "engine/BlockCodes.h"
#include "codes/LevelRecordJson.h"

namespace tirvo::cli {
namespace {

namespace fs = std::filesystem;

// Checks what the solve command prints for a 7 x 6 board and for a start chosen with --from. The
// fixture writes two levels to temporary files: a board with a single way through, and a two-cell
// level that is not a board. Plain runs give the swipe answer with the cell search nested under
// "cells", while --from prints the cell search alone.
ToolRun Solve(const std::vector<std::string>& args) { return RunTool(LevelSolve, args); }

class LevelSolveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One tag serves both files, and their different prefixes keep them apart.
    const std::string tag = std::to_string(std::random_device{}());
    m_Board = fs::temp_directory_path() / ("tirvo_solve_" + tag + ".json");
    m_Small = fs::temp_directory_path() / ("tirvo_solve_small_" + tag + ".json");
    // (0,2) R, (1,2) L R, (2,2) L U, (2,1) U D, (2,0) D: one way from (0,2) F to (2,0) F.
    LevelRecord r = EmptyEditorRecord();
    // map is indexed [y][x], so the cell (0,2) of the list above is map[2][0]. The five blocks run
    // along row 2 and then along column 2 to row 0.
    r.map[2][0] = n___R__;
    r.map[2][1] = n__LR__;
    r.map[2][2] = n__L_U_;
    r.map[1][2] = n____UD;
    r.map[0][2] = n_____D;
    r.start = {0, 2, "F"};
    r.goal = {2, 0, "F"};
    std::ofstream(m_Board) << LevelRecordToJson(r);
    // Copying the board and replacing only map, start and goal leaves the map's shape as the
    // reason for --from to be refused on this level.
    LevelRecord small = r;
    small.map = {{n___R__, n__L___}};
    small.start = {0, 0, "U"};
    small.goal = {1, 0, "U"};
    std::ofstream(m_Small) << LevelRecordToJson(small);
  }
  void TearDown() override {
    fs::remove(m_Board);
    fs::remove(m_Small);
  }
  fs::path m_Board;
  fs::path m_Small;
};

TEST_F(LevelSolveCommandTest, BoardLevelsAlsoGetTheCellSearch) {
  const ToolRun run = Solve({m_Board.string()});
  ASSERT_EQ(run.code, 0) << run.err;
  // Parsing and dumping sorts the keys by name, because nlohmann::json keeps objects in a sorted
  // map. This checks the content only; the order as printed is covered by the raw comparisons.
  EXPECT_EQ(nlohmann::json::parse(run.out)["cells"].dump(),
            R"({"letters":"RU","shortest":"20Fx_21FR_22FR_12FU_02FU_","solutions":["20Fx_21FR_22FR_12FU_02FU_"]})");
  EXPECT_EQ(run.out.find("{\"swipes\":"), 0u) << run.out;
}

TEST_F(LevelSolveCommandTest, FromSearchesCellsFromAnyPosition) {
  struct Case {
    std::vector<std::string> from;
    std::string json;
  };
  // Each group of a solution is y, x, face and the move that led there, with x for the start. 20Fx
  // is (0,2), 21FR is (1,2) reached by R, and 02FU is (2,0) reached by U. The letters join equal
  // moves in a row, so R R U U becomes RU.
  const Case cases[] = {
      {{"--from", "0", "2", "F"}, R"({"solutions":["20Fx_21FR_22FR_12FU_02FU_"],"shortest":"20Fx_21FR_22FR_12FU_02FU_","letters":"RU"})"},
      {{"--from", "2", "2", "F"}, R"({"solutions":["22Fx_12FU_02FU_"],"shortest":"22Fx_12FU_02FU_","letters":"U"})"},
      {{"--from", "2", "2", "U"}, R"({"solutions":[],"shortest":null,"letters":null})"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {m_Board.string()};
    args.insert(args.end(), c.from.begin(), c.from.end());
    const ToolRun run = Solve(args);
    // Finding no way is an answer and not an error: the third case exits 0 with an empty list and
    // nulls.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, c.json + "\n");
  }
}

TEST_F(LevelSolveCommandTest, BadInputGivesOneLineAndExit2) {
  // The --from cases cover a missing value, a position the command does not accept, a coordinate
  // that is not a number, a face of two letters, and the option given twice.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"not a code"},
      {m_Small.string(), "--from", "0", "0", "U"},  // not a 7 x 6 board
      {m_Board.string(), m_Board.string()},
      {m_Board.string(), "--from", "2", "2"},
      {m_Board.string(), "--from", "6", "2", "F"},
      {m_Board.string(), "--from", "2", "x", "F"},
      {m_Board.string(), "--from", "2", "2", "FF"},
      {m_Board.string(), "--from", "2", "2", "F", "--from", "2", "2", "F"},
      {m_Board.string(), "--fast"},
  };
  for (const auto& args : cases) ExpectOneLineRefusal(Solve(args));
}

TEST_F(LevelSolveCommandTest, HelpDescribesTheOutput) {
  const ToolRun run = Solve({"--help"});
  EXPECT_EQ(run.code, 0);
  for (const char* word : {"--from", "solutions", "shortest", "letters"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace tirvo::cli
