// The standing places of ordinary and cross blocks and how rolls join them within and across cells.
#include "engine/Connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/BlockCodes.h"
#include "engine/BlockGrid.h"
#include "engine/HexBlock.h"

namespace tirvo {
namespace {

LevelRecord OneRow(std::vector<unsigned> codes, int blockW = 20) {
  LevelRecord r;
  r.map = {std::move(codes)};
  r.properties.block_w = blockW;
  return r;
}

int LinkCount(const Connection& c) {
  int n = 0;
  for (auto& row : c.m_Link)
    for (Connection* l : row) n += l != nullptr;
  return n;
}

TEST(ConnectionLink, IsSymmetric) {
  Connection a, b;
  a.Link(&b, DIR_R, DIR_U);
  EXPECT_EQ(a.m_Link[DIR_R][DIR_U], &b);
  EXPECT_EQ(b.m_Link[DIR_L][DIR_U], &a);
  EXPECT_EQ(LinkCount(a) + LinkCount(b), 2);
  a.m_Steps[DIR_U] = 1;
  a.m_Steps[DIR_R] = 3;
  EXPECT_EQ(a.StepLetters(), "RRRU");
  EXPECT_EQ(b.StepLetters(), "");
}

TEST(OrdinaryBlock, ArmsJoinAcrossTheBorderInSixRolls) {
  BlockGrid grid;
  grid.Build(OneRow({n___R__, n__L___}), nullptr, nullptr);
  EXPECT_EQ(grid.At(0, 0)->m_EdgeConnection[DIR_R][DIR_U]->StepLetters(), "RRRU");
  EXPECT_EQ(grid.At(1, 0)->m_EdgeConnection[DIR_L][DIR_U]->StepLetters(), "LLU");
}

// Straight runs between face centres: six rolls per pair of joined cells, through any face
// centre on the way, and the same way back.
TEST(OrdinaryBlock, RollsBetweenFaceCentresOfJoinedCells) {
  struct Case {
    std::vector<std::vector<unsigned>> map;
    int fromX, fromY, toX, toY, move, plane, rolls;
  };
  const Case cases[] = {
      {{{n___R__, n__L___}}, 0, 0, 1, 0, DIR_R, DIR_U, 6},
      {{{n_____D}, {n____U_}}, 0, 0, 0, 1, DIR_D, DIR_F, 6},
      // Along B the cells climb one row per column; the middle block's U centre is passed.
      {{{0, 0, nF_____}, {0, nFB____, 0}, {n_B____, 0, 0}}, 0, 2, 2, 0, DIR_B, DIR_U, 12},
      {{{0, nF_____}, {n_B____, 0}}, 0, 1, 1, 0, DIR_B, DIR_R, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(DirLetter(k.move));
    LevelRecord r;
    r.map = k.map;
    BlockGrid grid;
    grid.Build(r, nullptr, nullptr);
    const Connection* from = grid.At(k.fromX, k.fromY)->m_BaseConnection[k.plane];
    const Connection* to = grid.At(k.toX, k.toY)->m_BaseConnection[k.plane];
    ASSERT_TRUE(from && to);
    const int rolls = k.rolls;
    const Connection* at = from;
    for (int roll = 0; roll < rolls; ++roll) {
      at = at->m_Link[k.move][k.plane];
      ASSERT_NE(at, nullptr) << "roll " << roll;
    }
    EXPECT_EQ(at, to);
    EXPECT_EQ(at->m_Link[k.move][k.plane], nullptr);
    for (int roll = 0; roll < rolls; ++roll) at = at->m_Link[OppositeDir(k.move)][k.plane];
    EXPECT_EQ(at, from);
  }
}

TEST(OrdinaryBlock, ArmWithoutPartnerIsADeadEnd) {
  BlockGrid grid;
  grid.Build(OneRow({n___R__, n_____D}), nullptr, nullptr);
  const HexBlock& block = *grid.At(0, 0);
  const Connection* at = block.m_BaseConnection[DIR_U];
  for (int roll = 0; roll < 3; ++roll) at = at->m_Link[DIR_R][DIR_U];
  EXPECT_EQ(at, block.m_EdgeConnection[DIR_R][DIR_U]);
  EXPECT_EQ(at->m_Link[DIR_R][DIR_U], nullptr);
  EXPECT_EQ(LinkCount(*at), 1);
}

TEST(OrdinaryBlock, FaceCentresNeverLinkToEachOther) {
  BlockGeometry geometry;
  geometry.StaticInitGeometry(20);
  HexBlock block(geometry);
  block.Reset(0, 0, n___R__, nullptr, nullptr);
  EXPECT_EQ(block.m_BaseConnection[DIR_R], nullptr);
  std::set<const Connection*> centres;
  for (const Connection* c : block.m_BaseConnection)
    if (c) centres.insert(c);
  ASSERT_EQ(centres.size(), 5u);
  for (const Connection* c : centres) EXPECT_TRUE(c->m_BaseDir == DIR_NONE && c->m_PlaneDir == DIR_NONE);
  // The far face L touches no side of the arm.
  EXPECT_EQ(LinkCount(*block.m_BaseConnection[DIR_L]), 0);
  for (int face : {DIR_F, DIR_B, DIR_U, DIR_D}) {
    const Connection& c = *block.m_BaseConnection[face];
    // The one roll from each centre is out along the arm, on that face.
    EXPECT_EQ(LinkCount(c), 1) << DirLetter(face);
    const Connection* next = c.m_Link[DIR_R][face];
    ASSERT_NE(next, nullptr) << DirLetter(face);
    EXPECT_FALSE(centres.count(next));
  }
  // Only the U centre's roll R counts: there is no roll over the edge onto F.
  EXPECT_EQ(block.m_BaseConnection[DIR_U]->m_Link[DIR_F][DIR_U], nullptr);
}

TEST(OrdinaryBlock, InnerCornerJoinsTwoArms) {
  BlockGeometry geometry;
  geometry.StaticInitGeometry(20);
  HexBlock block(geometry);
  block.Reset(0, 0, n___RU_, nullptr, nullptr);
  const auto& places = block.Places();
  auto corner = std::find_if(places.begin(), places.end(), [](const Connection& c) {
    return c.m_BaseDir == DIR_NONE && c.StepLetters() == "RU";
  });
  ASSERT_NE(corner, places.end());
  EXPECT_EQ(corner->m_PlaneDir, DIR_NONE);
  EXPECT_EQ(corner->m_BlockLayer, BlockLayer::Front);
  const Connection* upArm = corner->m_Link[DIR_U][DIR_R];
  const Connection* rightArm = corner->m_Link[DIR_R][DIR_U];
  ASSERT_NE(upArm, nullptr);
  ASSERT_NE(rightArm, nullptr);
  EXPECT_EQ(upArm->m_BaseDir, DIR_U);
  EXPECT_EQ(upArm->m_PlaneDir, DIR_R);
  EXPECT_EQ(rightArm->m_BaseDir, DIR_R);
  EXPECT_EQ(rightArm->m_PlaneDir, DIR_U);
  EXPECT_EQ(LinkCount(*corner), 2);
}

TEST(OrdinaryBlock, LayersOfFaceCentresAndEdgeLines) {
  BlockGeometry geometry;
  geometry.StaticInitGeometry(20);
  HexBlock block(geometry);
  block.Reset(0, 0, n___R__, nullptr, nullptr);
  EXPECT_EQ(block.m_BaseConnection[DIR_U]->m_BlockLayer, BlockLayer::Front);
  EXPECT_EQ(block.m_BaseConnection[DIR_D]->m_BlockLayer, BlockLayer::Back);
  // Edge (D, R) is a centre pair, but the step off the closed D face lies on the back layer.
  const Connection* step = block.m_BaseConnection[DIR_D]->m_Link[DIR_R][DIR_D];
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->m_BlockLayer, BlockLayer::Back);
  EXPECT_EQ(step->m_Link[DIR_R][DIR_D]->m_BlockLayer, BlockLayer::Centre);
  // Edge (F, R): both faces front.
  EXPECT_EQ(block.m_EdgeConnection[DIR_R][DIR_F]->m_BlockLayer, BlockLayer::Front);
}

// a, b, c of each cross code, and its six networks of border slots [base][plane].
struct CrossCase {
  unsigned code;
  int a, b, c;
};
constexpr CrossCase CROSS_CASES[] = {
    {xFB_LR, DIR_F, DIR_L, DIR_U}, {xFB_UD, DIR_F, DIR_D, DIR_R}, {xLR_FB, DIR_R, DIR_B, DIR_U},
    {xLR_UD, DIR_R, DIR_D, DIR_F}, {xUD_FB, DIR_U, DIR_B, DIR_R}, {xUD_LR, DIR_U, DIR_L, DIR_F},
};

using Slot = std::pair<int, int>;

// Border slots reachable from each place's component, one set per component.
std::set<std::set<Slot>> Networks(const HexBlock& block, int* components) {
  std::set<const Connection*> seen;
  std::set<std::set<Slot>> networks;
  *components = 0;
  for (const Connection& start : block.Places()) {
    if (seen.count(&start)) continue;
    ++*components;
    std::vector<const Connection*> stack = {&start};
    std::set<const Connection*> group;
    while (!stack.empty()) {
      const Connection* c = stack.back();
      stack.pop_back();
      if (!group.insert(c).second) continue;
      for (auto& row : c->m_Link)
        for (const Connection* l : row)
          if (l) stack.push_back(l);
    }
    seen.insert(group.begin(), group.end());
    std::set<Slot> slots;
    for (int d = 0; d < DIR_NUM; ++d)
      for (int p = 0; p < DIR_NUM; ++p)
        if (group.count(block.m_EdgeConnection[d][p])) slots.insert({d, p});
    networks.insert(slots);
  }
  return networks;
}

TEST(CrossBlock, PlacesBordersAndSixNetworks) {
  BlockGeometry geometry;
  geometry.StaticInitGeometry(24);
  for (const CrossCase& k : CROSS_CASES) {
    SCOPED_TRACE(k.code);
    HexBlock block(geometry);
    block.Reset(2, 1, k.code, nullptr, nullptr);
    EXPECT_EQ(block.Places().size(), 42u);
    for (const Connection* c : block.m_BaseConnection) EXPECT_EQ(c, nullptr);
    for (const Connection& c : block.Places()) {
      EXPECT_NE(c.m_BaseDir, DIR_NONE);
      EXPECT_NE(c.m_PlaneDir, DIR_NONE);
      EXPECT_EQ(c.m_HexMap, &block);
    }
    int borders = 0;
    for (auto& row : block.m_EdgeConnection)
      for (const Connection* c : row) borders += c != nullptr;
    EXPECT_EQ(borders, 16);

    const int a = k.a, b = k.b, c = k.c, na = a ^ 1, nb = b ^ 1, nc = c ^ 1;
    const std::set<std::set<Slot>> expected = {
        {{a, c}, {na, c}},
        {{a, b}, {na, b}, {b, c}},
        {{a, nb}, {na, nb}, {nb, c}},
        {{b, a}, {nb, a}, {a, nc}},
        {{b, na}, {nb, na}, {na, nc}},
        {{b, nc}, {nb, nc}},
    };
    int components = 0;
    EXPECT_EQ(Networks(block, &components), expected);
    EXPECT_EQ(components, 6);
  }
}

TEST(CrossBlock, NetworksOfFbLrByName) {
  BlockGeometry geometry;
  geometry.StaticInitGeometry(20);
  HexBlock block(geometry);
  block.Reset(0, 0, xFB_LR, nullptr, nullptr);
  int components = 0;
  const std::set<std::set<Slot>> expected = {
      {{DIR_F, DIR_U}, {DIR_B, DIR_U}},
      {{DIR_F, DIR_L}, {DIR_B, DIR_L}, {DIR_L, DIR_U}},
      {{DIR_F, DIR_R}, {DIR_B, DIR_R}, {DIR_R, DIR_U}},
      {{DIR_L, DIR_F}, {DIR_R, DIR_F}, {DIR_F, DIR_D}},
      {{DIR_L, DIR_B}, {DIR_R, DIR_B}, {DIR_B, DIR_D}},
      {{DIR_L, DIR_D}, {DIR_R, DIR_D}},
  };
  EXPECT_EQ(Networks(block, &components), expected);
}

// A border place toward d on plane p sits 3 steps out along d when d faces the viewer, 2 when
// not, plus one step p, on screen: so facing border places of two cells are one step apart.
TEST(AllBlocks, BorderPlacesSitWhereNeighboursMeet) {
  for (int w : {20, 26, 30}) {
    BlockGeometry geometry;
    geometry.StaticInitGeometry(w);
    for (unsigned code = 0; code <= BLOCK_CODE_MAX; ++code) {
      HexBlock block(geometry);
      block.Reset(1, 2, code, nullptr, nullptr);
      for (int d = 0; d < DIR_NUM; ++d)
        for (int p = 0; p < DIR_NUM; ++p) {
          const Connection* c = block.m_EdgeConnection[d][p];
          if (!c) continue;
          StepCounts expected{};
          expected[d] = IsFrontFacing(d) ? 3 : 2;
          expected[p] = 1;
          const Point at = geometry.CalcCenterPos(block.m_CenterX, block.m_CenterY, expected);
          EXPECT_NEAR(c->m_CenterX, at.x, 1e-9) << code << " " << d << " " << p;
          EXPECT_NEAR(c->m_CenterY, at.y, 1e-9) << code << " " << d << " " << p;
        }
      // An ordinary block's border places are exactly the four sides of its open arms.
      if (code >= xFB_LR) continue;
      for (int d = 0; d < DIR_NUM; ++d)
        for (int p = 0; p < DIR_NUM; ++p) {
          const bool open = (code & DIR_FLAG[d]) != 0;
          const Connection* c = block.m_EdgeConnection[d][p];
          ASSERT_EQ(c != nullptr, open && (p >> 1) != (d >> 1)) << code;
          if (!c) continue;
          EXPECT_EQ(c->m_BaseDir, d) << code;
          EXPECT_EQ(c->m_PlaneDir, p) << code;
        }
    }
  }
}

TEST(EmptyCell, HasUnlinkedFaceCentresAndJoinsNothing) {
  BlockGrid grid;
  grid.Build(OneRow({n___R__, n______, n__L___}), nullptr, nullptr);
  const HexBlock& empty = *grid.At(1, 0);
  ASSERT_EQ(empty.Places().size(), 6u);
  for (const Connection* c : empty.m_BaseConnection) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(LinkCount(*c), 0);
  }
  for (auto& row : empty.m_EdgeConnection)
    for (const Connection* c : row) EXPECT_EQ(c, nullptr);
  const Connection* leftEnd = grid.At(0, 0)->m_EdgeConnection[DIR_R][DIR_U];
  const Connection* rightEnd = grid.At(2, 0)->m_EdgeConnection[DIR_L][DIR_U];
  EXPECT_EQ(leftEnd->m_Link[DIR_R][DIR_U], nullptr);
  EXPECT_EQ(rightEnd->m_Link[DIR_L][DIR_U], nullptr);
}

}  // namespace
}  // namespace tirvo
