// `tirvo level decode` and `encode`, run through the level tool's dispatcher.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/LevelTool.h"
#include "cli/ToolRun.h"
#include "codes/LevelCode.h"
#include "codes/LevelRecordJson.h"

namespace tirvo::cli {
namespace {

// Runs decode and encode through the level tool's dispatcher and checks that they undo each other.
// Decode prints the level text on the first line and the record as JSON after it, so the tests
// split its output at the first newline. Encode takes the text and prints the code with a newline,
// which has to be cut off before the code is fed back.
ToolRun Level(const std::vector<std::string>& args) { return RunTool(RunLevelTool, args); }

// Start (1,4) on face R, goal (2,1) on face F, then the cells: a number counts empty cells and any
// other character is a block code + 57. That gives 4 empty, C = 10, 4 empty, z = 65, 8 empty, ^ =
// 37 and 10 empty, 29 cells in all. The creator follows the '!'.
constexpr const char* TEXT = "14R21F4C4z8^10!abc";

TEST(LevelCodeCommand, DecodePrintsTheTextThenTheRecord) {
  const std::string code = encode(TEXT);
  // The bare code and its link form have to give the same output.
  for (const std::string& arg : {code, "tirvo://" + code}) {
    const ToolRun r = Level({"decode", arg});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::size_t eol = r.out.find('\n');
    ASSERT_NE(eol, std::string::npos);
    EXPECT_EQ(r.out.substr(0, eol), TEXT);

    LevelRecord record;
    std::string error;
    ASSERT_TRUE(LevelRecordFromJson(r.out.substr(eol + 1), record, error)) << error;
    EXPECT_EQ(record.start, (LevelPoint{1, 4, "R"}));
    EXPECT_EQ(record.goal, (LevelPoint{2, 1, "F"}));
    // The 'z' of the text: 122 - 57 = 65.
    EXPECT_EQ(record.map[2][2], 65u);
    EXPECT_EQ(record.creator, "abc");
    // The text has no place for properties, so the record is expected to hold those of an empty
    // editor record.
    EXPECT_EQ(record.properties, EmptyEditorRecord().properties);
  }
  // No name: no creator.
  const ToolRun anon = Level({"decode", encode("14R21F4C4z8^10!")});
  EXPECT_EQ(anon.code, 0);
  EXPECT_FALSE(nlohmann::json::parse(anon.out.substr(anon.out.find('\n') + 1)).contains("creator"));
}

TEST(LevelCodeCommand, DecodeFailures) {
  // The text stops inside the goal, so there is no level to show and stdout stays empty. The
  // message is the bare sentence, without the command prefix that other refusals carry.
  const ToolRun bad = Level({"decode", encode("14R2")});
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "invalid code. try another one\n");
  EXPECT_EQ(Level({"decode", "%%%"}).err, "invalid code. try another one\n");

  // Reads, but cannot be played: shown for inspection, refused by the exit code.
  const ToolRun refused = Level({"decode", encode("00U00U29!\n")});
  EXPECT_EQ(refused.code, 2);
  // The newline after '!' is shown as '?', which keeps the level text on one line and the JSON
  // starting on the next.
  EXPECT_EQ(refused.out.substr(0, refused.out.find('\n')), "00U00U29!?");
  EXPECT_EQ(refused.err, "tirvo level decode: this level cannot be played: the start is on an empty cell (0, 0)\n");

  for (const auto& args : {std::vector<std::string>{"decode"}, {"decode", "a", "b"}}) {
    const ToolRun r = Level(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("expected one CODE"), std::string::npos);
  }
}

TEST(LevelCodeCommand, EncodeAndBack) {
  const ToolRun r = Level({"encode", TEXT});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, encode(TEXT) + "\n");
  // The output's last character is the newline, which is not part of the code.
  EXPECT_EQ(decode(r.out.substr(0, r.out.size() - 1)), TEXT);
  EXPECT_EQ(Level({"decode", r.out.substr(0, r.out.size() - 1)}).out.substr(0, std::string(TEXT).size()), TEXT);

  // No argument, a text that is not a level, and one argument too many.
  for (const auto& args : {std::vector<std::string>{"encode"}, {"encode", "hello"}, {"encode", TEXT, TEXT}}) {
    const ToolRun bad = Level(args);
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("tirvo level encode: "), std::string::npos);
  }
}

TEST(LevelCodeCommand, HelpDescribesTheOutput) {
  for (const char* command : {"decode", "encode"}) {
    const ToolRun r = Level({command, "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find(std::string("usage: tirvo level ") + command), std::string::npos);
    EXPECT_NE(r.out.find("stdout"), std::string::npos);
  }
}

}  // namespace
}  // namespace tirvo::cli
