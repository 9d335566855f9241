// Seeded random 7 x 6 board records for comparing the path searches.
#pragma once

#include <random>
#include <vector>

#include "engine/BlockCodes.h"
#include "engine/Direction.h"
#include "engine/LevelRecord.h"

namespace tirvo::testing {

// Closed faces of an ordinary block, as letters, in direction order; goalOnly keeps R, U and F.
inline std::vector<char> ClosedFaces(unsigned code, bool goalOnly) {
  std::vector<char> faces;
  if (!IsOrdinaryBlock(code)) return faces;
  for (int d = 0; d < DIR_NUM; ++d)
    if (!(code & DIR_FLAG[d]) && (!goalOnly || IsFrontFacing(d))) faces.push_back(DirLetter(d));
  return faces;
}

// A board on the 29 editor cells: neighbours linked with probability density by arms that meet (as
// on random levels), four-arm straight crossings turned into cross blocks at random, then each cell
// replaced with probability stray by a random ordinary, cross or empty code, whose arms mostly meet
// nothing. Start and goal are closed faces of ordinary blocks. Returns false when there are none.
inline bool RandomBoard(std::mt19937& rng, double density, double stray, LevelRecord& out) {
  LevelRecord r = EmptyEditorRecord();
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (const BoardCell& c : BOARD_ORDER)
    for (int d = 0; d < DIR_NUM; d += 2) {  // F, L, U: each neighbouring pair once
      const int nx = c.column + DIR_GRID_STEP[d].dx;
      const int ny = c.row + DIR_GRID_STEP[d].dy;
      if (!IsBoardCell(nx, ny) || u(rng) >= density) continue;
      r.map[c.row][c.column] |= DIR_FLAG[d];
      r.map[ny][nx] |= DIR_FLAG[OppositeDir(d)];
    }
  for (const BoardCell& c : BOARD_ORDER) {
    unsigned& code = r.map[c.row][c.column];
    const double pick = u(rng);
    if (code == nFBLR__ && pick >= 0.3) code = pick < 0.6 ? xFB_LR : xLR_FB;
    if (code == nFB__UD && pick >= 0.3) code = pick < 0.6 ? xFB_UD : xUD_FB;
    if (code == n__LRUD && pick >= 0.3) code = pick < 0.6 ? xLR_UD : xUD_LR;
    if (u(rng) < stray) code = std::uniform_int_distribution<unsigned>(0, BLOCK_CODE_MAX)(rng);
  }
  struct Face {
    int x, y;
    char plane;
  };
  std::vector<Face> starts, goals;
  for (const BoardCell& c : BOARD_ORDER) {
    for (char f : ClosedFaces(r.map[c.row][c.column], false)) starts.push_back({c.column, c.row, f});
    for (char f : ClosedFaces(r.map[c.row][c.column], true)) goals.push_back({c.column, c.row, f});
  }
  if (starts.empty() || goals.empty()) return false;
  const Face s = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(rng)];
  const Face g = goals[std::uniform_int_distribution<std::size_t>(0, goals.size() - 1)(rng)];
  r.start = {s.x, s.y, std::string(1, s.plane)};
  r.goal = {g.x, g.y, std::string(1, g.plane)};
  out = std::move(r);
  return true;
}

}  // namespace tirvo::testing
