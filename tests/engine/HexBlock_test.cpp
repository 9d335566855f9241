// Block codes, cell placement, the hex mask's tiling and which pieces a block draws where.
#include "engine/HexBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BlockCodes.h"

namespace tirvo {
namespace {

struct NamedCode {
  const char* name;
  unsigned value;
};
#define TIRVO_CODE(n) {#n, n}
constexpr NamedCode FLAG_NAMES[] = {
    TIRVO_CODE(n______), TIRVO_CODE(n____U_), TIRVO_CODE(n_____D), TIRVO_CODE(n____UD), TIRVO_CODE(n__L___),
    TIRVO_CODE(n__L_U_), TIRVO_CODE(n__L__D), TIRVO_CODE(n__L_UD), TIRVO_CODE(n___R__), TIRVO_CODE(n___RU_),
    TIRVO_CODE(n___R_D), TIRVO_CODE(n___RUD), TIRVO_CODE(n__LR__), TIRVO_CODE(n__LRU_), TIRVO_CODE(n__LR_D),
    TIRVO_CODE(n__LRUD), TIRVO_CODE(nF_____), TIRVO_CODE(nF___U_), TIRVO_CODE(nF____D), TIRVO_CODE(nF___UD),
    TIRVO_CODE(nF_L___), TIRVO_CODE(nF_L_U_), TIRVO_CODE(nF_L__D), TIRVO_CODE(nF_L_UD), TIRVO_CODE(nF__R__),
    TIRVO_CODE(nF__RU_), TIRVO_CODE(nF__R_D), TIRVO_CODE(nF__RUD), TIRVO_CODE(nF_LR__), TIRVO_CODE(nF_LRU_),
    TIRVO_CODE(nF_LR_D), TIRVO_CODE(nF_LRUD), TIRVO_CODE(n_B____), TIRVO_CODE(n_B__U_), TIRVO_CODE(n_B___D),
    TIRVO_CODE(n_B__UD), TIRVO_CODE(n_BL___), TIRVO_CODE(n_BL_U_), TIRVO_CODE(n_BL__D), TIRVO_CODE(n_BL_UD),
    TIRVO_CODE(n_B_R__), TIRVO_CODE(n_B_RU_), TIRVO_CODE(n_B_R_D), TIRVO_CODE(n_B_RUD), TIRVO_CODE(n_BLR__),
    TIRVO_CODE(n_BLRU_), TIRVO_CODE(n_BLR_D), TIRVO_CODE(n_BLRUD), TIRVO_CODE(nFB____), TIRVO_CODE(nFB__U_),
    TIRVO_CODE(nFB___D), TIRVO_CODE(nFB__UD), TIRVO_CODE(nFBL___), TIRVO_CODE(nFBL_U_), TIRVO_CODE(nFBL__D),
    TIRVO_CODE(nFBL_UD), TIRVO_CODE(nFB_R__), TIRVO_CODE(nFB_RU_), TIRVO_CODE(nFB_R_D), TIRVO_CODE(nFB_RUD),
    TIRVO_CODE(nFBLR__), TIRVO_CODE(nFBLRU_), TIRVO_CODE(nFBLR_D), TIRVO_CODE(nFBLRUD),
};
#undef TIRVO_CODE

TEST(BlockCodes, EveryFlagNameSpellsItsFlags) {
  const unsigned flags[6] = {FLAG_F, FLAG_B, FLAG_L, FLAG_R, FLAG_U, FLAG_D};
  ASSERT_EQ(std::size(FLAG_NAMES), 64u);
  bool seen[64] = {};
  for (const NamedCode& c : FLAG_NAMES) {
    const std::string name = c.name;
    ASSERT_EQ(name.size(), 7u);
    unsigned expected = 0;
    for (int d = 0; d < 6; ++d) {
      const char ch = name[1 + d];
      ASSERT_TRUE(ch == '_' || ch == DirLetter(d)) << name;
      if (ch != '_') expected |= flags[d];
    }
    EXPECT_EQ(c.value, expected) << name;
    ASSERT_LT(c.value, 64u);
    EXPECT_FALSE(seen[c.value]) << name;
    seen[c.value] = true;
  }
  EXPECT_EQ(nF__RUD, 27u);
  EXPECT_EQ(n___RUD, 11u);
}

TEST(HexBlockGeometry, CellSpacingAndPlacement) {
  const int widths[] = {20, 22, 24, 26, 28, 30};
  const int offsetX[] = {103, 114, 124, 135, 145, 155};
  for (int i = 0; i < 6; ++i) {
    BlockGeometry geometry;
    geometry.StaticInitGeometry(widths[i]);
    EXPECT_EQ(geometry.OFFSET_X, offsetX[i]);
    EXPECT_EQ(geometry.OFFSET_Y, 3 * widths[i]);
  }
  BlockGeometry geometry;
  geometry.StaticInitGeometry(20);
  HexBlock a(geometry), b(geometry);
  a.Reset(1, 0, n___R__, nullptr, nullptr);
  b.Reset(0, 1, n___R__, nullptr, nullptr);
  EXPECT_EQ(a.m_CenterX, 343);
  EXPECT_EQ(a.m_CenterY, 300);
  EXPECT_EQ(b.m_CenterX, 240);
  EXPECT_EQ(b.m_CenterY, 360);
  EXPECT_EQ(b.m_BaseX, 0);
  EXPECT_EQ(b.m_BaseY, 120);
}

// Each cell's mask placed at its origin: every pixel around the middle cells is covered once.
TEST(HexMask, NeighbouringMasksTileWithoutGapOrOverlap) {
  for (int w = 16; w <= 40; ++w) {
    SCOPED_TRACE(w);
    const Picture mask = HexBlock::MakeHexMask(w);
    const IntRect box = mask.BoundsOfVisible();
    BlockGeometry geometry;
    geometry.StaticInitGeometry(w);
    const int ox = geometry.OFFSET_X, oy = geometry.OFFSET_Y, rowStep = 6 * w;
    constexpr int N = 5;
    // Origins can go negative (rows above shift up); keep a margin.
    const int marginY = N * oy;
    const int width = (N - 1) * ox + HexBlock::BMD_W, height = marginY + N * rowStep + HexBlock::BMD_H;
    std::vector<int> count(size_t(width) * height, 0);
    for (int cy = 0; cy < N; ++cy)
      for (int cx = 0; cx < N; ++cx) {
        // Shear the rows so the block of cells is a parallelogram on the slanted grid.
        const int gx = cx, gy = cy - cx / 2;
        const int baseX = gx * ox, baseY = marginY + gx * oy + gy * rowStep;
        for (int y = box.y; y < box.y + box.height; ++y)
          for (int x = box.x; x < box.x + box.width; ++x)
            if (mask.Pixel(x, y) >> 24) ++count[size_t(baseY + y) * width + baseX + x];
      }
    // The hexagon's bounding box of the middle cell and its neighbours lies inside the tiled area.
    const double s = w * std::sqrt(3.0) / 2;
    const int gx = 2, gy = 2 - 1;
    const int centreX = gx * ox + 240, centreY = marginY + gx * oy + gy * rowStep + 240;
    int wrong = 0;
    for (int y = centreY - 3 * w - 2; y < centreY + 3 * w + 2; ++y)
      for (int x = int(centreX - 4 * s) - 2; x < int(centreX + 4 * s) + 2; ++x)
        if (count[size_t(y) * width + x] != 1) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

TEST(HexMask, NegativeMaskIsTheInverse) {
  BlockGeometry geometry;
  geometry.StaticInit(24);
  const BlockPieces& pieces = geometry.Pieces();
  ASSERT_EQ(pieces.s_HexNegaMask.Width(), HexBlock::BMD_W);
  for (int y = 0; y < HexBlock::BMD_H; y += 7)
    for (int x = 0; x < HexBlock::BMD_W; x += 5)
      ASSERT_EQ((pieces.s_HexMask.Pixel(x, y) >> 24) + (pieces.s_HexNegaMask.Pixel(x, y) >> 24), 255u);
  EXPECT_EQ(pieces.s_HexMask.Pixel(240, 240) >> 24, 255u);
  EXPECT_EQ(pieces.s_HexMask.Pixel(0, 0), 0u);
}

// The stage's two level pictures.
constexpr int PICTURE_W = 800, PICTURE_H = 1136;

Picture Composite(const std::vector<const Picture*>& pieces, const Picture& mask, int originX, int originY) {
  Picture out(PICTURE_W, PICTURE_H);
  for (const Picture* p : pieces) out.CopyMasked(*p, originX, originY, mask, originX, originY);
  return out;
}

int DifferingPixels(const Picture& a, const Picture& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

struct DrawCase {
  unsigned code;
  std::vector<int> back;   // pieces, in drawing order; -1 is the plain cube
  std::vector<int> front;
};

TEST(HexBlockDrawing, PiecesLandInTheirPictures) {
  using H = HexBlock;
  const DrawCase cases[] = {
      // Arm R only: outlines away from the arm, UF because u and f are both closed.
      {n___R__, {-1, H::DIR_UL, H::DIR_UB, H::DIR_FL, H::DIR_FD, H::DIR_UF}, {H::DIR_R}},
      // Arms away from the viewer go behind, with the inner lines where both sides are open.
      {n_BL__D, {-1, H::DIR_D, H::DIR_L, H::DIR_B, H::DIR_FR, H::DIR_UR, H::DIR_UF}, {}},
      {nF___U_, {-1, H::DIR_RB, H::DIR_RD, H::DIR_UF}, {H::DIR_U, H::DIR_F}},
      // Cross blocks: the cube with the first-named bar in front.
      {xFB_LR, {H::DIR_R, H::DIR_L}, {-1, H::DIR_F, H::DIR_B, H::DIR_UL, H::DIR_RD, H::DIR_UR}},
      {xUD_FB, {H::DIR_F, H::DIR_B}, {-1, H::DIR_U, H::DIR_D, H::DIR_FL, H::DIR_RB, H::DIR_FR}},
  };
  BlockGeometry geometry;
  geometry.StaticInit(20);
  const BlockPieces& pieces = geometry.Pieces();
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.code);
    Picture back(PICTURE_W, PICTURE_H), front(PICTURE_W, PICTURE_H);
    HexBlock block(geometry);
    block.Reset(1, 1, c.code, &back, &front);
    auto resolve = [&](const std::vector<int>& ids) {
      std::vector<const Picture*> out;
      for (int id : ids) out.push_back(id < 0 ? &pieces.s_BasePicture : &pieces.s_PiecePictures[id]);
      return out;
    };
    EXPECT_EQ(DifferingPixels(back, Composite(resolve(c.back), pieces.s_HexMask, block.m_BaseX, block.m_BaseY)), 0);
    EXPECT_EQ(DifferingPixels(front, Composite(resolve(c.front), pieces.s_HexMask, block.m_BaseX, block.m_BaseY)), 0);
  }
}

TEST(HexBlockDrawing, ProbedColoursOfArmR) {
  BlockGeometry geometry;
  geometry.StaticInit(20);
  const double s = 20 * std::sqrt(3.0) / 2;
  Picture back(PICTURE_W, PICTURE_H), front(PICTURE_W, PICTURE_H);
  HexBlock block(geometry);
  block.Reset(0, 0, n___R__, &back, &front);
  const int cx = block.m_CenterX, cy = block.m_CenterY;
  // Cube faces in the back picture, nothing of the cube in front.
  EXPECT_EQ(back.Pixel(cx, cy - 10), 0xFF999999u);
  EXPECT_EQ(back.Pixel(cx - 8, cy + 5), 0xFF494949u);
  EXPECT_EQ(front.Pixel(cx, cy - 10), 0u);
  // The arm's top and F faces in the front picture.
  EXPECT_EQ(front.Pixel(int(cx + 2 * s), cy + 10), 0xFF999999u);
  EXPECT_EQ(front.Pixel(int(cx + 2 * s), cy + 30), 0xFF494949u);
  EXPECT_EQ(back.Pixel(int(cx + 2 * s), cy + 10), 0u);
  // It runs to the hexagon's edge and the mask cuts it there.
  EXPECT_EQ(front.Pixel(int(cx + 2.5 * s), cy + 42), 0xFF494949u);
  EXPECT_EQ(front.Pixel(int(cx + 3 * s), cy + 40), 0u);
}

TEST(HexBlockDrawing, EmptyCellLeavesPicturesUntouched) {
  BlockGeometry geometry;
  geometry.StaticInit(22);
  Picture back(PICTURE_W, PICTURE_H), front(PICTURE_W, PICTURE_H);
  back.Fill(0x80123456);
  front.Fill(0xFF654321);
  const Picture backBefore = back, frontBefore = front;
  HexBlock block(geometry);
  block.Reset(1, 1, n______, &back, &front);
  EXPECT_EQ(DifferingPixels(back, backBefore), 0);
  EXPECT_EQ(DifferingPixels(front, frontBefore), 0);
  // Codes past the cross blocks are empty cells too.
  block.Reset(1, 1, 70, &back, &front);
  EXPECT_EQ(block.m_MapVal, n______);
  EXPECT_EQ(DifferingPixels(back, backBefore), 0);
}

TEST(HexBlockDrawing, PiecesFollowTheBlockWidth) {
  BlockGeometry geometry;
  geometry.StaticInit(20);
  const IntRect small = geometry.Pieces().s_BasePicture.BoundsOfVisible();
  geometry.StaticInit(30);
  const IntRect large = geometry.Pieces().s_BasePicture.BoundsOfVisible();
  EXPECT_NEAR(small.height, 40, 2);
  EXPECT_NEAR(large.height, 60, 2);
  EXPECT_NEAR(large.width, 2 * 30 * std::sqrt(3.0) / 2, 2);
}

}  // namespace
}  // namespace tirvo
