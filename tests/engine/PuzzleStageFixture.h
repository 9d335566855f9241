// Small levels and helpers shared by the cube, goal and stage tests.
#pragma once

#include <vector>

#include "engine/BlockCodes.h"
#include "engine/HeadlessStage.h"
#include "engine/LevelRecord.h"

namespace tirvo::testing {

inline LevelRecord Level(std::vector<std::vector<unsigned>> map, LevelPoint start, LevelPoint goal, int blockW = 20) {
  LevelRecord r;
  r.map = std::move(map);
  r.start = start;
  r.goal = goal;
  r.properties = {blockW, 0.5, -62, -25};
  return r;
}

// Two cells joined by arms along R: six rolls between the two U face centres.
inline LevelRecord TwoCellsAlongR(LevelPoint goal = {0, 0, "F"}) {
  return Level({{n___R__, n__L___}}, {0, 0, "U"}, goal);
}

// Three cells in a line along B (up-right), start on the first U face.
inline LevelRecord ThreeCellsAlongB(LevelPoint goal = {2, 0, "U"}) {
  return Level({{0, 0, nF_____}, {0, nFB____, 0}, {n_B____, 0, 0}}, {0, 2, "U"}, goal);
}

// A straight L-R bar; the cube starts in the middle, where only L and R are open.
inline LevelRecord CorridorLR() { return Level({{n___R__, n__LR__, n__L___}}, {1, 0, "U"}, {0, 0, "F"}); }

// Screen angles of the six directions.
inline constexpr double ANGLE_R = 30, ANGLE_D = 90, ANGLE_F = 150, ANGLE_L = 210, ANGLE_U = 270, ANGLE_B = 330;

}  // namespace tirvo::testing
