// The refusal rule: which records may reach the stage, and the reason given for the rest.
#include "engine/LevelValidation.h"

#include <gtest/gtest.h>

#include <functional>

#include "codes/LevelTestRecords.h"
#include "engine/BlockCodes.h"
#include "engine/BuiltinLevels.h"

// GCC 12 at -O3 takes the short plane texts the table's lambdas assign for overlapping copies
// inside std::string (a false -Wrestrict: nothing overlaps).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace tirvo {
namespace {

// Feeds level records to the refusal rule and compares its answer with the expected text, where no
// value means the record is playable. The known good records come first, then single changes to
// the example record, then a map much smaller than the board. The exact wording is compared, so
// rephrasing a message in the rule means changing the table here too.
TEST(LevelValidation, PlayableRecordsPass) {
  EXPECT_EQ(RefusalReason(test::ExampleRecord()), std::nullopt);
  for (std::size_t i = 0; i < BuiltinLevels().size(); ++i)
    EXPECT_EQ(RefusalReason(BuiltinLevels()[i]), std::nullopt) << "built-in level " << i + 1;
}

TEST(LevelValidation, ReasonsForEachFault) {
  // Each case breaks the example record (start (1, 4) R on code 37 = B, L, U arms; goal (2, 1) F
  // on code 10 = R, D arms) in one way. An empty reason means the change is still playable.
  struct Case {
    const char* what;
    // Edits a private copy of the example record in place. It should break one rule at a time,
    // since only one reason comes back: the "7 columns" case widens every row, because widening a
    // single row would make the map ragged instead.
    std::function<void(LevelRecord&)> change;
    std::string reason;
  };
  // Messages give a cell as (column, row) while the map is indexed [row][column], so map[6][5] is
  // reported as (5, 6). Codes 0 to 63 are the arm combinations and 64 to 69 the cross blocks,
  // which makes 70 the first one refused.
  const Case cases[] = {
      {"no rows", [](LevelRecord& r) { r.map.clear(); }, "the map is empty"},
      {"empty row", [](LevelRecord& r) { r.map.assign(3, {}); }, "the map is empty"},
      {"ragged", [](LevelRecord& r) { r.map[3].pop_back(); }, "row 3 has 5 cells, row 0 has 6"},
      {"8 rows", [](LevelRecord& r) { r.map.push_back(r.map[0]); }, "the map is 8 rows by 6 columns; at most 7 by 6 can be played"},
      {"7 columns", [](LevelRecord& r) { for (auto& row : r.map) row.push_back(0); }, "the map is 7 rows by 7 columns; at most 7 by 6 can be played"},
      {"code 70", [](LevelRecord& r) { r.map[6][5] = 70; }, "the cell (5, 6) holds code 70; block codes go up to 69"},
      {"width 21", [](LevelRecord& r) { r.properties.block_w = 21; }, "the block width is 21; it must be one of 20, 22, 24, 26, 28, 30"},
      {"width 32", [](LevelRecord& r) { r.properties.block_w = 32; }, "the block width is 32; it must be one of 20, 22, 24, 26, 28, 30"},
      {"width 30", [](LevelRecord& r) { r.properties.block_w = 30; }, ""},
      {"scale", [](LevelRecord& r) { r.properties.scale = 1; }, "the scale is 1; only 0.5 is supported"},
      {"offset", [](LevelRecord& r) { r.properties.y = -5000; }, "the layer offset (-62, -5000) is beyond 1000 pixels"},
      {"start right of map", [](LevelRecord& r) { r.start.x = 6; }, "the start (6, 4) is outside the map"},
      {"start above map", [](LevelRecord& r) { r.start.y = -1; }, "the start (1, -1) is outside the map"},
      {"start on empty", [](LevelRecord& r) { r.start = {2, 3, "U"}; }, "the start is on an empty cell (2, 3)"},
      {"start on cross", [](LevelRecord& r) { r.start = {2, 2, "R"}; }, "the start is on a cross block (2, 2), which has no face to stand on"},
      {"start on armed face", [](LevelRecord& r) { r.start.plane = "U"; }, "the start is on face U of the block at (1, 4), which an arm covers"},
      {"start on D", [](LevelRecord& r) { r.start.plane = "D"; }, ""},
      {"start plane X", [](LevelRecord& r) { r.start.plane = "X"; }, "the start face \"X\" is not one of U, D, L, R, F, B"},
      {"start plane empty", [](LevelRecord& r) { r.start.plane = ""; }, "the start face \"\" is not one of U, D, L, R, F, B"},
      {"start plane UU", [](LevelRecord& r) { r.start.plane = "UU"; }, "the start face \"UU\" is not one of U, D, L, R, F, B"},
      {"goal on B", [](LevelRecord& r) { r.goal.plane = "B"; }, "the goal is on face B; a goal can only be on U, R or F"},
      {"goal on U", [](LevelRecord& r) { r.goal.plane = "U"; }, ""},
      {"goal on armed R", [](LevelRecord& r) { r.goal.plane = "R"; }, "the goal is on face R of the block at (2, 1), which an arm covers"},
      {"goal outside", [](LevelRecord& r) { r.goal.y = 9; }, "the goal (2, 9) is outside the map"},
      {"goal on empty", [](LevelRecord& r) { r.map[1][2] = 0; }, "the goal is on an empty cell (2, 1)"},
  };
  for (const Case& c : cases) {
    LevelRecord r = test::ExampleRecord();
    c.change(r);
    // A playable record yields no value, which value_or turns into the empty reason of the rows
    // that expect no refusal.
    EXPECT_EQ(RefusalReason(r).value_or(""), c.reason) << c.what;
  }
}

// One row of two cells whose arms point at each other is enough. Start face U and goal face F are
// free of arms, since the blocks only have arms R and L, and the remaining properties stay those
// of the example record.
TEST(LevelValidation, SmallMapsOfAnyShapeUpToTheBoard) {
  LevelRecord r = test::ExampleRecord();
  r.map = {{n___R__, n__L___}};
  r.start = {0, 0, "U"};
  r.goal = {1, 0, "F"};
  EXPECT_EQ(RefusalReason(r), std::nullopt);
}

}  // namespace
}  // namespace tirvo
