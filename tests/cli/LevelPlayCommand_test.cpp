// `tirvo level play`: the printed replay of small levels and its refusals.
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

ToolRun Play(const std::vector<std::string>& args) { return RunTool(LevelPlay, args); }

class LevelPlayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Path = fs::temp_directory_path() / ("tirvo_play_" + std::to_string(std::random_device{}()) + ".json");
    // Three cells in a line along B; the middle block has arms F and B.
    LevelRecord r;
    r.map = {{0, 0, nF_____}, {0, nFB____, 0}, {n_B____, 0, 0}};
    r.start = {0, 2, "U"};
    r.goal = {2, 0, "U"};
    r.properties = {20, 0.5, -62, -25};
    std::ofstream(m_Path) << LevelRecordToJson(r);
  }
  void TearDown() override { fs::remove(m_Path); }
  fs::path m_Path;
};

TEST_F(LevelPlayCommandTest, OneSwipeAlongTheLineSolvesIt) {
  const ToolRun run = Play({m_Path.string(), "--swipes", "B", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  ASSERT_EQ(j["runs"].size(), 1u);
  const auto& r = j["runs"][0];
  EXPECT_EQ(r["letter"], "B");
  EXPECT_EQ(r["rolls"], 12);
  EXPECT_EQ(r["rest"], (nlohmann::json{{"x", 2}, {"y", 0}, {"steps", "U"}, {"base", ""}, {"plane", ""}}));
  EXPECT_EQ(r["lolo"], 8);  // B along the top
  EXPECT_EQ(j["solved"], true);
  EXPECT_EQ(j["stepSounds"], 12);
  EXPECT_EQ(j["frames"], 1 + 12 * 10);  // the letter goes out on the first frame
  EXPECT_EQ(j["startStopMove"], nlohmann::json::array({true}));
}

TEST_F(LevelPlayCommandTest, AStalledReplayStopsAndPrintsTheSameBytesEachTime) {
  // F leads nowhere from the start; the replay never gets to B.
  const ToolRun a = Play({m_Path.string(), "--swipes", "FB"});
  ASSERT_EQ(a.code, 0) << a.err;
  const nlohmann::json j = nlohmann::json::parse(a.out);
  ASSERT_EQ(j["runs"].size(), 1u);
  EXPECT_EQ(j["runs"][0]["letter"], "F");
  EXPECT_EQ(j["runs"][0]["rolls"], 0);
  EXPECT_EQ(j["runs"][0]["lolo"], -1);
  EXPECT_EQ(j["solved"], false);
  EXPECT_EQ(Play({m_Path.string(), "--swipes", "FB"}).out, a.out);

  // Letters after the goal are never issued.
  const nlohmann::json back = nlohmann::json::parse(Play({m_Path.string(), "--swipes", "BF"}).out);
  EXPECT_EQ(back["solved"], true);
  EXPECT_EQ(back["runs"].size(), 1u);
}

TEST_F(LevelPlayCommandTest, BadInputIsOneLineAndExitTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {m_Path.string()},
      {m_Path.string(), "--swipes"},
      {m_Path.string(), "--swipes", "BX"},
      {m_Path.string(), "--swipes", "B", "--fast"},
      {"no-such-level.json", "--swipes", "B"},
      {"--swipes", "B"},
  };
  for (const auto& args : cases) {
    ExpectOneLineRefusal(Play(args));
  }
  EXPECT_EQ(Play({"--help"}).code, 0);
}

}  // namespace
}  // namespace tirvo::cli
