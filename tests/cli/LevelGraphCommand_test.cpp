// `tirvo level graph`: the printed graph of a small level, its stability and its refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "cli/LevelTool.h"
#include "cli/ToolRun.h"
#include "engine/BlockCodes.h"
#include "codes/LevelRecordJson.h"

namespace tirvo::cli {
namespace {

namespace fs = std::filesystem;

// Checks the JSON graph that the graph command prints for a four-cell level. The fixture writes
// the level to a temporary file, and the main test looks places up by face centre and by border,
// then follows the links between them. Place ids serve as indexes into the places array, so that
// property is asserted before anything relies on it. The other tests cover repeatable output and
// the refusals.
ToolRun Graph(const std::vector<std::string>& args) { return RunTool(LevelGraph, args); }

class LevelGraphCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Path = fs::temp_directory_path() / ("tirvo_graph_" + std::to_string(std::random_device{}()) + ".json");
    // Two arms meeting across a border, then an empty cell and a cross block.
    LevelRecord r;
    // One row, so the cells are (0,0) to (3,0). Cell 0 has an arm R and cell 1 an arm L, which
    // meet at their shared border.
    r.map = {{n___R__, n__L___, n______, xFB_LR}};
    r.start = {0, 0, "U"};
    r.goal = {1, 0, "U"};
    r.properties = {20, 0.5, 0, 0};
    // The temporary stream closes at the end of the statement, so the level is fully on disk
    // before a test runs the command.
    std::ofstream(m_Path) << LevelRecordToJson(r);
  }
  void TearDown() override { fs::remove(m_Path); }
  fs::path m_Path;
};

TEST_F(LevelGraphCommandTest, PrintsPlacesBordersAndLinksBothWays) {
  const ToolRun run = Graph({m_Path.string(), "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json g = nlohmann::json::parse(run.out);

  const auto& places = g["places"];
  for (size_t i = 0; i < places.size(); ++i) ASSERT_EQ(places[i]["id"], i);
  // Cells 0, 1 and 2 are ordinary (2 is empty, six face centres); cell 3 holds the cross's 42.
  int crossPlaces = 0;
  // Each comparison adds 0 or 1, so this counts the places with x = 3.
  for (const auto& p : places) crossPlaces += p["x"] == 3;
  EXPECT_EQ(crossPlaces, 42);

  // Gives the place id, or -1 if the graph lists no such face centre.
  auto faceCentre = [&](int x, const char* face) {
    for (const auto& f : g["faceCentres"])
      if (f["x"] == x && f["face"] == face) return f["place"].get<int>();
    return -1;
  };
  auto border = [&](int x, const char* dir, const char* plane) {
    for (const auto& b : g["borders"])
      if (b["x"] == x && b["dir"] == dir && b["plane"] == plane) return b["place"].get<int>();
    return -1;
  };
  const int start = faceCentre(0, "U"), goal = faceCentre(1, "U");
  ASSERT_GE(start, 0);
  ASSERT_GE(goal, 0);
  EXPECT_EQ(places[start]["steps"], "U");
  EXPECT_EQ(places[start]["base"], "");
  EXPECT_EQ(places[start]["layer"], "front");
  EXPECT_EQ(places[start]["cx"], 240.0);
  EXPECT_EQ(places[start]["cy"], 220.0);
  EXPECT_EQ(places[border(0, "R", "U")]["steps"], "RRRU");
  EXPECT_EQ(places[border(1, "L", "U")]["steps"], "LLU");
  // 3s is 51.9615, so the sum is 291.9615. The exact comparison holds because the output is
  // rounded to three decimals.
  EXPECT_EQ(places[border(0, "R", "U")]["cx"], 291.962);  // 240 + 3s, s = 10 * sqrt(3)
  // Here -1 is the wanted answer: the empty cell has no border places.
  EXPECT_EQ(border(2, "L", "U"), -1);

  // Every roll is listed once, and with its way back.
  std::set<std::tuple<int, int, std::string, std::string>> links;
  // Only links on plane U are kept, keyed by place and move, so the walk further down cannot leave
  // that plane.
  std::map<std::pair<int, std::string>, int> next;
  for (const auto& l : g["links"]) {
    const int from = l["from"], to = l["to"];
    const std::string move = l["move"], plane = l["plane"];
    // insert reports false for a link that is already in the set, which is how a duplicate is
    // caught.
    EXPECT_TRUE(links.insert({from, to, move, plane}).second);
    if (plane == "U") next[{from, move}] = to;
  }
  const std::string opposite = "BFRLDU";
  for (const auto& [from, to, move, plane] : links) {
    // The letter's position in "FBLRUD" selects its opposite from the string above: R is at 3, and
    // position 3 there is L.
    const std::string back(1, opposite[std::string("FBLRUD").find(move)]);
    EXPECT_TRUE(links.count({to, from, back, plane})) << from << " " << move << plane;
  }
  // Six rolls R on plane U from one face centre to the other.
  int at = start;
  // A missing link sets at to -1 and ends the loop. The count check comes first because operator[]
  // would add a missing key with place 0 and let the walk carry on from there.
  for (int roll = 0; roll < 6 && at >= 0; ++roll) at = next.count({at, "R"}) ? next[{at, "R"}] : -1;
  EXPECT_EQ(at, goal);
  // The empty cell joins nothing.
  for (const auto& [from, to, move, plane] : links) {
    // Cell 2 does have places, its face centres, but no link may start or end at one.
    EXPECT_NE(places[from]["x"], 2);
    EXPECT_NE(places[to]["x"], 2);
  }
}

TEST_F(LevelGraphCommandTest, SameLevelSameBytes) {
  // The argument order differs, and --json is given only once, so this also pins JSON as the
  // output without the flag.
  const ToolRun a = Graph({m_Path.string()}), b = Graph({"--json", m_Path.string()});
  ASSERT_EQ(a.code, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.out.back(), '\n');
}

TEST_F(LevelGraphCommandTest, BadInputIsOneLineAndExitTwo) {
  // Besides missing, doubled and unknown arguments there is builtin:0, which lies below the first
  // level, as built-in levels are numbered from 1.
  const std::vector<std::vector<std::string>> bad = {
      {}, {"--json"}, {m_Path.string(), m_Path.string()}, {m_Path.string(), "--dot"}, {"not-a-level-code"},
      {"builtin:0"}, {(fs::temp_directory_path() / "tirvo_no_such_level.json").string()},
  };
  for (const auto& args : bad) {
    ExpectOneLineRefusal(Graph(args));
  }
  const ToolRun help = Graph({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("faceCentres"), std::string::npos);
}

}  // namespace
}  // namespace tirvo::cli
