// Neighbours at the map's border, and the graph of a whole level: symmetric, one step per roll.
#include "engine/BlockGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/BlockCodes.h"

namespace tirvo {
namespace {

// Builds grids from small records made in code and checks the neighbour lookup and the links
// between standing places. The records are uniform or filled from a fixed seed, and Build gets
// null pictures, so only the graph matters. ExpectSoundGraph is the shared check: it walks every
// link of every place in the grid, and most tests end with it after their own specific checks.
LevelRecord Filled(int rows, int columns, unsigned code, int blockW = 20) {
  LevelRecord r;
  r.map.assign(rows, std::vector<unsigned>(columns, code));
  r.properties.block_w = blockW;
  return r;
}

// The upper bound is inclusive, so empty cells, ordinary blocks and cross blocks can all occur.
// The same seed gives the same level within a build, which the rebuilding test relies on.
LevelRecord RandomLevel(unsigned seed, int blockW) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<unsigned> code(0, BLOCK_CODE_MAX);
  LevelRecord r = Filled(7, 6, 0, blockW);
  for (auto& row : r.map)
    for (unsigned& c : row) c = code(rng);
  return r;
}

TEST(BlockGrid, GetMapStopsAtEveryBorder) {
  BlockGrid grid;
  // All cells are empty, yet they exist: GetMap answers for the map's shape, not for what stands
  // in a cell.
  grid.Build(Filled(3, 4, n______), nullptr, nullptr);
  struct Case {
    int x, y, dir;
    bool exists;
  };
  // B leads one column right and one row up, F one column left and one row down, so each can leave
  // the map by two borders. From (3, 1), B would reach (4, 0), past the right side; from (1, 0) it
  // would reach (2, -1), above the top.
  const Case cases[] = {
      {0, 1, DIR_F, false}, {0, 1, DIR_L, false}, {0, 1, DIR_R, true},  {0, 1, DIR_B, true},
      {3, 1, DIR_B, false}, {3, 1, DIR_R, false}, {3, 1, DIR_F, true},  {3, 1, DIR_L, true},
      {1, 0, DIR_U, false}, {1, 0, DIR_B, false}, {1, 0, DIR_D, true},  {1, 0, DIR_F, true},
      {1, 2, DIR_D, false}, {1, 2, DIR_F, false}, {1, 2, DIR_U, true},  {1, 2, DIR_B, true},
      {0, 0, DIR_U, false}, {3, 2, DIR_D, false}, {0, 2, DIR_F, false}, {3, 0, DIR_B, false},
  };
  for (const Case& c : cases) {
    const HexBlock* n = grid.GetMap(c.x, c.y, c.dir);
    EXPECT_EQ(n != nullptr, c.exists) << c.x << "," << c.y << " " << DirLetter(c.dir);
    if (n) {
      EXPECT_EQ(n->posX, c.x + DIR_GRID_STEP[c.dir].dx);
      EXPECT_EQ(n->posY, c.y + DIR_GRID_STEP[c.dir].dy);
    }
  }
  // Directions run from 0 to 5, so 6 is the first invalid one and must give null.
  EXPECT_EQ(grid.GetMap(1, 1, 6), nullptr);
  EXPECT_EQ(grid.At(4, 0), nullptr);
  EXPECT_EQ(grid.At(0, -1), nullptr);
}

// Every link has its way back, and leads one screen step in its move direction.
void ExpectSoundGraph(const BlockGrid& grid) {
  int links = 0;
  for (int y = 0; y < grid.Rows(); ++y)
    for (int x = 0; x < grid.Columns(); ++x)
      for (const Connection& a : grid.At(x, y)->Places())
        for (int m = 0; m < DIR_NUM; ++m)
          for (int p = 0; p < DIR_NUM; ++p) {
            const Connection* b = a.m_Link[m][p];
            if (!b) continue;
            ++links;
            // The way back uses the opposite move on the same plane: a roll never changes the face
            // stood on.
            ASSERT_EQ(b->m_Link[OppositeDir(m)][p], &a);
            const double w = grid.Geometry().BLOCK_W;
            const double dx = b->m_CenterX - (a.m_CenterX + StepX(m, w));
            const double dy = b->m_CenterY - (a.m_CenterY + StepY(m, w));
            // Places of one cell must agree up to floating-point error; between two cells a miss
            // of less than a pixel is accepted.
            const double tolerance = b->m_HexMap == a.m_HexMap ? 1e-9 : 1.0;
            ASSERT_LT(std::hypot(dx, dy), tolerance) << x << "," << y << " move " << DirLetter(m);
          }
  // Without this a grid with no links would pass, so each grid handed in must join at least two
  // places.
  EXPECT_GT(links, 0);
}

TEST(BlockGrid, WholeRandomLevelsAreSymmetricWithOneStepLinks) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    BlockGrid grid;
    // The widths run from 20 for seed 1 to 30 for seed 6 in steps of 2.
    grid.Build(RandomLevel(seed, 20 + 2 * int(seed - 1)), nullptr, nullptr);
    ExpectSoundGraph(grid);
  }
}

TEST(BlockGrid, FullArmsJoinEveryNeighbour) {
  BlockGrid grid;
  grid.Build(Filled(3, 3, nFBLRUD), nullptr, nullptr);
  ExpectSoundGraph(grid);
  // The middle cell's arms meet all six neighbours on all four sides of each arm.
  const HexBlock& middle = *grid.At(1, 1);
  for (int d = 0; d < DIR_NUM; ++d)
    for (int p = 0; p < DIR_NUM; ++p) {
      const Connection* c = middle.m_EdgeConnection[d][p];
      // An arm has no side on its own axis, so of the 36 slots 12 are null and 24 must lead into
      // the neighbour.
      if (!c) continue;
      const Connection* across = c->m_Link[d][p];
      ASSERT_NE(across, nullptr);
      EXPECT_EQ(across->m_HexMap, grid.GetMap(1, 1, d));
    }
}

TEST(BlockGrid, RebuildingGivesTheSameGraphAsAFreshBuild) {
  const LevelRecord first = RandomLevel(11, 20), second = RandomLevel(12, 22);
  BlockGrid reused;
  // The first build has another shape, 2 by 9, and the later ones differ in block width, so cells,
  // links or geometry left from an earlier build would show.
  reused.Build(Filled(2, 9, nFBLRUD), nullptr, nullptr);
  reused.Build(first, nullptr, nullptr);
  reused.Build(second, nullptr, nullptr);
  BlockGrid fresh;
  fresh.Build(second, nullptr, nullptr);
  ASSERT_EQ(reused.Rows(), 7);
  ASSERT_EQ(reused.Columns(), 6);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 6; ++x) {
      const auto& a = reused.At(x, y)->Places();
      const auto& b = fresh.At(x, y)->Places();
      ASSERT_EQ(a.size(), b.size());
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].StepLetters(), b[i].StepLetters());
        EXPECT_EQ(a[i].m_CenterX, b[i].m_CenterX);
        for (int m = 0; m < DIR_NUM; ++m)
          for (int p = 0; p < DIR_NUM; ++p)
            EXPECT_EQ(a[i].m_Link[m][p] != nullptr, b[i].m_Link[m][p] != nullptr);
      }
    }
  ExpectSoundGraph(reused);
}

TEST(BlockGrid, OddRecordsBuildWithoutFault) {
  LevelRecord ragged = Filled(3, 3, nFBLRUD);
  ragged.map[1] = {n___R__};         // shorter than row 0: padded with empty cells
  ragged.map[2] = {1, 2, 3, 4, 5};   // longer: the extra cells are ignored
  ragged.map[0][2] = 1000;           // no such code: empty
  BlockGrid grid;
  grid.Build(ragged, nullptr, nullptr);
  // Row 0 alone sets the number of columns.
  EXPECT_EQ(grid.Columns(), 3);
  EXPECT_EQ(grid.At(2, 1)->m_MapVal, 0u);
  EXPECT_EQ(grid.At(2, 0)->m_MapVal, 0u);
  ExpectSoundGraph(grid);

  BlockGrid empty;
  empty.Build(LevelRecord{}, nullptr, nullptr);
  EXPECT_EQ(empty.Rows(), 0);
  EXPECT_EQ(empty.GetMap(0, 0, DIR_R), nullptr);

  // A negative width is raised to 1, and the graph must still be sound at that size.
  LevelRecord badWidth = Filled(2, 2, nFBLRUD, -5);
  grid.Build(badWidth, nullptr, nullptr);
  EXPECT_EQ(grid.Geometry().BLOCK_W, 1);
  ExpectSoundGraph(grid);
}

}  // namespace
}  // namespace tirvo
