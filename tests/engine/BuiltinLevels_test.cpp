// The campaign table: the form every record must have, and that each one is solved on the real stage.
#include "engine/BuiltinLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "engine/BlockCodes.h"
#include "engine/HeadlessStage.h"
#include "engine/HexBlock.h"
#include "engine/SwipeSolver.h"
#include "platform/ViewSize.h"

namespace tirvo {
namespace {

// Checks the campaign table in two ways: by its data and by running it. The SERIES rows hold the
// expected ranges for consecutive stretches of levels, and SeriesOf picks the row for an index
// while the form test gathers totals over the whole table. The later tests draw each record, solve
// it and replay the answer on a HeadlessStage, and check that records added for other modes leave
// the campaign as it was.
struct Series {
  int first, count;
  const char* label;  // a regular expression
  int minRows, maxRows, minCols, maxCols;
  // The block widths allowed; a level may use any of them.
  std::set<int> widths;
  bool creator;
  // How many records of the series hold at least one cross block, not how many such blocks there
  // are.
  int crossRecords;
  // Inclusive limits for the stage offset in the record's properties.
  int xMin, xMax, yMin, yMax;
};

// The rows must stay in order and without gaps, each starting where the one before ends: 0 + 50 =
// 50, 50 + 15 = 65, and so on to 111 + 9 = 120.
const Series SERIES[] = {
    {0, 50, "(lvl|level)[0-9]+", 2, 7, 2, 6, {20, 22, 24, 26, 28, 30}, false, 28, -85, 25, -55, 120},
    {50, 15, "v2_[0-9]+", 3, 6, 4, 6, {20, 22, 24}, false, 10, -90, -45, -50, 40},
    {65, 20, "v3_[0-9]+", 4, 7, 6, 6, {20, 22, 24}, true, 17, -90, -55, -50, 20},
    {85, 15, "v4_", 5, 7, 6, 6, {20}, true, 11, -70, -50, -70, -20},
    {100, 11, "v5_", 7, 7, 6, 6, {20}, true, 10, -75, -50, -70, -50},
    {111, 9, "v6_", 7, 7, 6, 6, {20}, true, 8, -70, -60, -60, -40},
};

// Takes the first series that ends past the index: 65 is not below 50 or 65 but is below 85, so it
// gets the third. It returns a reference into SERIES, as the address serves as the key for
// counting.
const Series& SeriesOf(int index) {
  for (const Series& s : SERIES)
    if (index < s.first + s.count) return s;
  return SERIES[5];
}

// True when the face can carry a start or goal: an ordinary block with no arm on that face. For
// n___R__ the plane "U" passes and "R" does not. The length is tested because find would also
// accept an empty string, and the letter is known to be valid before DirFromLetter sees it.
bool Closed(unsigned code, const std::string& plane) {
  return IsOrdinaryBlock(code) && plane.size() == 1 && std::string("FBLRUD").find(plane) != std::string::npos &&
         !(code & DIR_FLAG[DirFromLetter(plane)]);
}

TEST(BuiltinLevels, EveryRecordHasTheCampaignsForm) {
  const auto& table = BuiltinLevels();
  ASSERT_EQ(table.size(), 120u);
  std::map<std::string, int> starts, goals, creators, labels;
  std::set<unsigned> crossCodes;
  std::map<const Series*, int> crossRecords;
  int levelLabels = 0, outOfOrder = 0, previousNumber = 0;
  for (int i = 0; i < 120; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const LevelRecord& r = table[static_cast<size_t>(i)];
    const Series& s = SeriesOf(i);
    EXPECT_TRUE(std::regex_match(r.name, std::regex(s.label))) << r.name;
    ++labels[r.name];
    // Only labels of the first series are compared by number; a number lower than the one just
    // before it counts as out of order.
    if (i < 50) {
      levelLabels += r.name.starts_with("level");
      const int number = std::stoi(r.name.substr(r.name.find_first_of("0123456789")));
      outOfOrder += number < previousNumber;
      previousNumber = number;
    }
    EXPECT_GE(r.Rows(), s.minRows);
    EXPECT_LE(r.Rows(), s.maxRows);
    for (const auto& row : r.map) {
      EXPECT_EQ(row.size(), r.map[0].size());
      EXPECT_GE(static_cast<int>(row.size()), s.minCols);
      EXPECT_LE(static_cast<int>(row.size()), s.maxCols);
    }
    EXPECT_TRUE(s.widths.count(r.properties.block_w)) << r.properties.block_w;
    EXPECT_EQ(r.properties.scale, 0.5);
    EXPECT_GE(r.properties.x, s.xMin);
    EXPECT_LE(r.properties.x, s.xMax);
    EXPECT_GE(r.properties.y, s.yMin);
    EXPECT_LE(r.properties.y, s.yMax);
    EXPECT_EQ(r.creator.has_value(), s.creator);
    if (r.creator) {
      EXPECT_GE(r.creator->size(), 3u);
      EXPECT_LE(r.creator->size(), 23u);
      ++creators[*r.creator];
    }

    int blocks = 0;
    bool cross = false;
    for (int y = 0; y < r.Rows(); ++y)
      for (int x = 0; x < r.Columns(); ++x) {
        const unsigned code = r.At(x, y);
        EXPECT_LE(code, BLOCK_CODE_MAX);
        blocks += code != 0;
        if (IsCrossCode(code)) {
          cross = true;
          crossCodes.insert(code);
        }
        // A map of full board size has cells that lie off the board, and those must be empty.
        // Smaller maps are not held to this.
        if (code && r.Rows() == BOARD_ROWS && r.Columns() == BOARD_COLUMNS) {
          EXPECT_TRUE(IsBoardCell(x, y)) << x << "," << y;
        }
      }
    // The flag adds one at most for each record, however many cross blocks it has.
    crossRecords[&s] += cross;
    if (i < 2) {
      EXPECT_FALSE(cross);
    }
    if (i < 5) {
      EXPECT_GE(r.Rows(), 2);
      EXPECT_LE(r.Rows(), 3);
      EXPECT_GE(r.Columns(), 2);
      EXPECT_LE(r.Columns(), 4);
      EXPECT_GE(blocks, 3);
      EXPECT_LE(blocks, 6);
    } else if (i >= 50) {
      EXPECT_GE(blocks, 9);
      EXPECT_LE(blocks, 26);
    }

    EXPECT_TRUE(Closed(r.At(r.start.x, r.start.y), r.start.plane)) << "start";
    EXPECT_TRUE(Closed(r.At(r.goal.x, r.goal.y), r.goal.plane)) << "goal";
    // The goal lies on one of the three front faces; the start may be on any of the six.
    EXPECT_TRUE(r.goal.plane == "U" || r.goal.plane == "R" || r.goal.plane == "F") << r.goal.plane;
    EXPECT_FALSE(r.start == r.goal);
    ++starts[r.start.plane];
    ++goals[r.goal.plane];
  }
  int widths30 = 0, widths24 = 0;
  // Among the first five levels four use the widest blocks, 30, and one uses 24.
  for (int i = 0; i < 5; ++i) {
    widths30 += table[static_cast<size_t>(i)].properties.block_w == 30;
    widths24 += table[static_cast<size_t>(i)].properties.block_w == 24;
  }
  EXPECT_EQ(widths30, 4);
  EXPECT_EQ(widths24, 1);
  std::set<int> firstSeriesWidths;
  for (int i = 0; i < 50; ++i) firstSeriesWidths.insert(table[static_cast<size_t>(i)].properties.block_w);
  EXPECT_EQ(firstSeriesWidths.size(), 6u);

  int crossTotal = 0;
  for (const Series& s : SERIES) {
    EXPECT_EQ(crossRecords[&s], s.crossRecords) << s.label;
    crossTotal += crossRecords[&s];
  }
  EXPECT_EQ(crossTotal, 84);
  EXPECT_EQ(crossCodes.size(), 6u);
  // Each set of counts adds up to 120, one start and one goal a level.
  EXPECT_EQ(starts, (std::map<std::string, int>{{"U", 79}, {"R", 15}, {"F", 10}, {"B", 7}, {"D", 5}, {"L", 4}}));
  EXPECT_EQ(goals, (std::map<std::string, int>{{"U", 44}, {"R", 43}, {"F", 33}}));

  // The 55 records from index 65 on share 50 names, so a few creators appear more than once.
  EXPECT_EQ(creators.size(), 50u);
  for (const auto& [name, n] : creators) EXPECT_LE(n, 3) << name;

  // The first series: 44 "lvl" and 6 "level" labels, one label twice, not in index order.
  EXPECT_EQ(levelLabels, 6);
  EXPECT_GT(outOfOrder, 0);
  int twice = 0;
  for (const auto& [label, n] : labels)
    if (label.find('_') == std::string::npos) twice += n == 2;
  EXPECT_EQ(twice, 1);
  EXPECT_EQ(labels["v4_"], 15);
  EXPECT_EQ(labels["v5_"], 11);
  EXPECT_EQ(labels["v6_"], 9);
  EXPECT_EQ(table[91].Rows(), 5);
}

// Every block is drawn whole: inside the 2 x VIEW_W by 2 x VIEW_H block pictures (drawn here into
// larger ones, so a cut would show) and, scaled and offset, inside the 320 x 568 screen.
TEST(BuiltinLevels, EveryBlockIsDrawnInsideThePicturesAndTheScreen) {
  constexpr double SCREEN_W = APP_VIEW_W, SCREEN_H = APP_VIEW_H;
  for (size_t i = 0; i < BuiltinLevels().size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const LevelRecord& r = BuiltinLevels()[i];
    BlockGeometry geometry;
    geometry.StaticInitGeometry(r.properties.block_w);
    // Each further column moves a block right by OFFSET_X and also shifts it vertically by
    // OFFSET_Y, so the height grows with the columns as well as the rows.
    const int w = (r.Columns() - 1) * geometry.OFFSET_X + HexBlock::BMD_W;
    const int h = (r.Columns() - 1) * geometry.OFFSET_Y + (r.Rows() - 1) * 6 * r.properties.block_w + HexBlock::BMD_H;
    Picture back(w, h), front(w, h);
    BlockGrid grid;
    grid.Build(r, &back, &front);
    // Front is laid over back so that one bounding box covers both layers.
    back.DrawOver(front, 0, 0);
    const IntRect b = back.BoundsOfVisible();
    // An empty box would meet all the limits below without anything having been drawn.
    ASSERT_FALSE(b.Empty());
    EXPECT_LE(b.x + b.width, 2 * PuzzleStage::VIEW_W);
    EXPECT_LE(b.y + b.height, 2 * PuzzleStage::VIEW_H);
    const double s = r.properties.scale;
    EXPECT_GE(r.properties.x + s * b.x, 0);
    EXPECT_LE(r.properties.x + s * (b.x + b.width), SCREEN_W);
    // The stage begins STAGE_TOP below the screen's top, so only the vertical checks add it.
    EXPECT_GE(STAGE_TOP + r.properties.y + s * b.y, 0);
    EXPECT_LE(STAGE_TOP + r.properties.y + s * (b.y + b.height), SCREEN_H);
  }
}

// Each record's minimal path, replayed on the real stage in campaign mode, completes the level.
TEST(BuiltinLevels, EveryRecordIsSolvedByReplayingItsMinimalPath) {
  int previous = 0;
  for (int i = 0; i < CAMPAIGN_LEVEL_COUNT; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    SwipeSolver solver;
    const auto answer = solver.Solve(BuiltinLevels()[static_cast<size_t>(i)]);
    // The answer is dereferenced below, so a level without a solution ends the whole test here.
    ASSERT_TRUE(answer && answer->solved);
    EXPECT_GE(answer->swipes, 1);  // never starts on its goal
    // The curve rises without a wall and without a sudden drop.
    EXPECT_GE(answer->swipes, previous - 3);
    previous = answer->swipes;
    if (i == 0) {
      EXPECT_LE(answer->swipes, 2);
    }
    if (i >= 111) {
      EXPECT_GE(answer->swipes, 10);
    }

    HeadlessStage run;
    ASSERT_TRUE(run.Build(PuzzleStage::MODE_CAMPAIGN, nullptr, i));
    run.Stage().showButtons();
    run.Stage().animateSolution(answer->path);
    // The limit ends the wait for a path that never reaches the goal; the next line then fails
    // instead of the test hanging.
    run.RunUntil([&] { return run.Completed(); }, 20000);
    ASSERT_EQ(run.Host().completions, std::vector<std::string>{"levelCompleted"}) << answer->path;
    // The last letter was the one that reached the goal.
    EXPECT_EQ(run.Stage().animateStep, answer->swipes - 1);
  }
}

TEST(BuiltinLevels, AuthorLineIsEmptyBeforeLevel66AndNamesTheCreatorFrom66On) {
  // Indices 64 and 65 are levels 65 and 66, the two sides of the change; the others are the
  // table's ends.
  for (int i : {0, 64, 65, 119}) {
    SCOPED_TRACE(i);
    HeadlessStage run;
    ASSERT_TRUE(run.Build(PuzzleStage::MODE_CAMPAIGN, nullptr, i));
    // The host is told exactly once for each build, also when there is no creator, and then gets
    // an empty value.
    ASSERT_EQ(run.Host().creatorNames.size(), 1u);
    const auto& creator = run.Host().creatorNames.front();
    EXPECT_EQ(creator.has_value(), i >= 65);
    if (creator) {
      EXPECT_EQ(*creator, *BuiltinLevels()[static_cast<size_t>(i)].creator);
    }
  }
}

TEST(BuiltinLevels, AppendedRecordsNeverDisplaceTheCampaign) {
  HeadlessStage run;
  LevelRecord shared = EmptyEditorRecord();
  shared.map[3][2] = n___R__;
  shared.map[3][3] = n__L___;
  // Positions are given as x, y, face while the map is indexed row first, so {2, 3} is map[3][2].
  // Both faces must be closed, and the two arms meet so that the cells are joined.
  shared.start = {2, 3, "U"};
  shared.goal = {3, 3, "U"};
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_SHARED, &shared));
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_RANDOM, &shared));
  PuzzleStage& stage = run.Stage();
  // Each of the two builds appended its record, 120 + 2, and the current index points at the last
  // one.
  ASSERT_EQ(stage.MAP.size(), 122u);
  EXPECT_EQ(stage.s_MapIter, 121);
  EXPECT_TRUE(std::equal(BuiltinLevels().begin(), BuiltinLevels().end(), stage.MAP.begin()));
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_CAMPAIGN, nullptr, 119));
  EXPECT_EQ(stage.CurrentRecord(), BuiltinLevels()[119]);
  // Past the campaign's end nothing is built: an appended record is never a campaign level.
  stage.makeLevel(PuzzleStage::MODE_CAMPAIGN, nullptr, 120);
  EXPECT_EQ(stage.s_MapIter, 119);
}

}  // namespace
}  // namespace tirvo
