// LEVEL arguments: each form loads, each bad one gives a reason, and nothing unplayable gets through.
#include "cli/LevelArgument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/BlockCodes.h"
#include "engine/BuiltinLevels.h"
#include "codes/LevelCode.h"
#include "codes/LevelRecordJson.h"

namespace tirvo::cli {
namespace {

namespace fs = std::filesystem;

// The worked example board of the code format: 14R21F4C4z8^10!abc.
LevelRecord Example() {
  // The start and goal are the code's first two groups, 14R and 21F. EveryFormLoads compares this
  // record with the decoded code, so the two must change together.
  LevelRecord r = EmptyEditorRecord();
  r.start = {1, 4, "R"};
  r.goal = {2, 1, "F"};
  r.map[1][2] = 10;
  r.map[2][2] = xFB_UD;
  r.map[4][1] = 37;
  return r;
}

class LevelArgumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test runs going on at the same time out of each other's directories.
    m_Dir = fs::temp_directory_path() / ("tirvo_level_arg_" + std::to_string(std::random_device{}()));
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // Binary mode writes the bytes as given on every platform. The stream is a temporary, so the
  // file is flushed and closed before the path is returned for loading.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = m_Dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  fs::path m_Dir;
};

// A code's level names its creator ("" when the code names none); the other forms carry theirs.
TEST_F(LevelArgumentTest, EveryFormLoads) {
  const std::string code = encode("14R21F4C4z8^10!abc");
  const std::string json = LevelRecordToJson(Example());
  LevelRecord byAbc = Example();
  byAbc.creator = "abc";
  LevelRecord anonymous = Example();
  anonymous.creator = "";
  const std::pair<std::string, LevelRecord> cases[] = {
      {code, byAbc},
      {"tirvo://" + code, byAbc},
      {"tirvo://" + code + "tirvo://junk", byAbc},
      {encode("14R21F4C4z8^10"), anonymous},
      {"builtin:1", BuiltinLevels().front()},
      {"builtin:" + std::to_string(BuiltinLevels().size()), BuiltinLevels().back()},
      {Write("level.json", json), Example()},
      {Write("level.txt", json), Example()},  // an existing file needs no .json
  };
  for (const auto& [arg, want] : cases) {
    LevelRecord out;
    std::string error;
    EXPECT_TRUE(LoadLevelArgument(arg, out, error)) << arg << ": " << error;
    EXPECT_EQ(out, want) << arg;
  }
}

TEST_F(LevelArgumentTest, BadArgumentsGiveOneLineReasons) {
  // Example() puts no block at (3, 3), so this record parses as JSON and is turned down only by
  // the check for playable levels.
  LevelRecord onEmpty = Example();
  onEmpty.start = {3, 3, "U"};
  LevelRecord wide = Example();
  for (auto& row : wide.map) row.resize(9, 0);
  const std::string count = std::to_string(BuiltinLevels().size());
  // Each reason is a part of the expected message, so a case may leave out its ending. The
  // twenty-digit number is too big for 64 bits and must get the range message, not wrap round to
  // some level. The huge file is 2 << 20 = 2,097,152 spaces, which is not JSON either, yet the
  // reason expected is its size. A missing path ending in .json is reported as a file, while "not
  // a code" is taken for a code.
  const std::pair<std::string, std::string> cases[] = {
      {"", "invalid code. try another one"},
      {"not a code", "invalid code. try another one"},
      {encode("1AR21F!"), "invalid code. try another one"},
      {"tirvo://" + encode("00U00U29!"), "this level cannot be played: the start is on an empty cell (0, 0)"},
      {encode("99U00U29!"), "this level cannot be played: the start (9, 9) is outside the map"},
      {"builtin:0", "there is no built-in level 0; builtin:N takes N from 1 to " + count},
      {"builtin:" + std::to_string(BuiltinLevels().size() + 1), "there is no built-in level"},
      {"builtin:", "builtin:N takes N from 1 to " + count},
      {"builtin:-1", "builtin:N takes N from 1 to " + count},
      {"builtin:99999999999999999999", "builtin:N takes N from 1 to " + count},
      {(m_Dir / "missing.json").string(), "no level file " + (m_Dir / "missing.json").string()},
      {m_Dir.string(), m_Dir.string() + " is not a file"},
      {Write("bad.json", "{\"map\": "), (m_Dir / "bad.json").string() + ": not valid JSON"},
      {Write("shape.json", "[]"), (m_Dir / "shape.json").string() + ": a level record must be a JSON object"},
      {Write("empty.json", LevelRecordToJson(onEmpty)), "this level cannot be played: the start is on an empty cell (3, 3)"},
      {Write("wide.json", LevelRecordToJson(wide)), "this level cannot be played: the map is 7 rows by 9 columns"},
      {Write("huge.json", std::string(2 << 20, ' ')), "is too large for a level record"},
  };
  for (const auto& [arg, reason] : cases) {
    // Starts from a real level instead of an empty record, so the last check can tell that a
    // failed load left the caller's record as it was.
    LevelRecord out = BuiltinLevels().front();
    std::string error;
    EXPECT_FALSE(LoadLevelArgument(arg, out, error)) << arg;
    EXPECT_NE(error.find(reason), std::string::npos) << arg << "\n got: " << error;
    // The reason has to stay on one line, even when it carries a path or a JSON error.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(out, BuiltinLevels().front()) << arg;
  }
}

}  // namespace
}  // namespace tirvo::cli
