// Hex cells of the generator: grid directions agree with the level's directions, hexagon and spoke geometry.
#include "random/HexCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/BlockCodes.h"
#include "engine/Direction.h"

namespace tirvo {
namespace {

unsigned FlagOf(int levelDir) {
  switch (levelDir) {
    case DIR_U: return FLAG_U;
    case DIR_D: return FLAG_D;
    case DIR_L: return FLAG_L;
    case DIR_R: return FLAG_R;
    case DIR_F: return FLAG_F;
    case DIR_B: return FLAG_B;
  }
  return 0;
}

double Degrees(double dx, double dy) {
  double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  return a < 0 ? a + 360.0 : a;
}

// Column x + 2 and row z + 2 make a cube step the level's grid step, and the spoke points the way
// the level direction goes on screen; a mismatch would link blocks the preview does not show.
TEST(HexCellTest, GridDirectionsAgreeWithLevelDirections) {
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE(d);
    const GridDirection& g = GRID_DIRECTIONS[d];
    EXPECT_EQ(g.dx + g.dy + g.dz, 0);
    EXPECT_EQ(g.dx, DIR_GRID_STEP[g.levelDir].dx);
    EXPECT_EQ(g.dz, DIR_GRID_STEP[g.levelDir].dy);
    EXPECT_EQ(g.flag, FlagOf(g.levelDir));
    EXPECT_EQ(GRID_DIRECTIONS[OppositeGridDir(d)].levelDir, OppositeDir(g.levelDir));
    EXPECT_NEAR(g.spokeAngle, Degrees(StepX(g.levelDir, 20), StepY(g.levelDir, 20)), 1e-9);
  }
}

TEST(HexCellTest, HexagonHasCornerRightAndFlatTopAndReplacesTheLayer) {
  HexCell cell(0, 0, 0, 21);
  cell.drawCell(cell._G, 0x123456, true);
  cell.drawCell(cell._G);  // defaults: grey outline
  ASSERT_EQ(cell._G.size(), 1u);
  const CellPath& hex = cell._G[0];
  EXPECT_EQ(hex.colour, HEX_FILL_COLOUR);
  EXPECT_FALSE(hex.filled);
  EXPECT_EQ(hex.lineWidth, 1);
  ASSERT_EQ(hex.points.size(), 7u);
  EXPECT_NEAR(hex.points[0].x, 21, 1e-9);
  EXPECT_NEAR(hex.points[0].y, 0, 1e-9);
  EXPECT_NEAR(hex.points[1].y, hex.points[2].y, 1e-9);  // flat bottom edge
  EXPECT_NEAR(hex.points[4].y, hex.points[5].y, 1e-9);  // flat top edge
  for (const Point& p : hex.points) EXPECT_NEAR(std::hypot(p.x, p.y), 21, 1e-9);
}

TEST(HexCellTest, SpokeRunsFromCentreAlongItsDirection) {
  HexCell cell(0, 0, 0, 21);
  cell.AddSpoke(1, 15.5);  // B, up-right
  ASSERT_EQ(cell._G.size(), 1u);
  const CellPath& s = cell._G[0];
  EXPECT_EQ(s.colour, SPOKE_COLOUR);
  EXPECT_EQ(s.lineWidth, 2);
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_NEAR(s.points[1].x, 15.5 * std::sqrt(3.0) / 2, 1e-9);
  EXPECT_NEAR(s.points[1].y, -15.5 / 2, 1e-9);
}

}  // namespace
}  // namespace tirvo
