// Hexagon and spoke geometry of a generator cell.
#include "random/HexCell.h"

#include <cmath>
#include <numbers>

#include "engine/BlockCodes.h"
#include "engine/Direction.h"

namespace tirvo {

// Defines the six grid directions and builds a cell's hexagon and spokes as paths around its
// centre. Entries d and d + 3 must stay opposites, because OppositeGridDir relies on it. drawCell
// replaces a layer while AddSpoke appends to _G, so the hexagon has to be drawn before its spokes.
const std::array<GridDirection, 6> GRID_DIRECTIONS = {{
    {+1, -1, 0, DIR_R, FLAG_R, 30},
    {+1, 0, -1, DIR_B, FLAG_B, 330},
    {0, +1, -1, DIR_U, FLAG_U, 270},
    {-1, +1, 0, DIR_L, FLAG_L, 210},
    {-1, 0, +1, DIR_F, FLAG_F, 150},
    {0, -1, +1, DIR_D, FLAG_D, 90},
}};

namespace {
Point Polar(double length, double degrees) {
  const double rad = degrees * std::numbers::pi / 180.0;
  return {length * std::cos(rad), length * std::sin(rad)};
}
}  // namespace

void HexCell::drawCell(CellLayer& layer, uint32_t colour, bool filled) const {
  layer.clear();
  CellPath hex;
  hex.colour = colour;
  hex.filled = filled;
  hex.lineWidth = filled ? 0 : 1;
  // The seventh point repeats the first corner, so a stroked outline closes by itself.
  for (int k = 0; k <= 6; ++k) hex.points.push_back(Polar(edgeLength, 60.0 * k));
  layer.push_back(std::move(hex));
}

void HexCell::AddSpoke(int d, double length) {
  CellPath spoke;
  spoke.colour = SPOKE_COLOUR;
  spoke.lineWidth = SPOKE_WIDTH;
  spoke.points = {{0, 0}, Polar(length, GRID_DIRECTIONS[d].spokeAngle)};
  _G.push_back(std::move(spoke));
}

void HexCell::ClearLayers() {
  _G.clear();
  _GLine.clear();
}

int HexCell::LinkCount() const {
  int n = 0;
  // Links are stored as 0 or 1, so their sum is their number.
  for (int v : lines) n += v;
  return n;
}

}  // namespace tirvo
