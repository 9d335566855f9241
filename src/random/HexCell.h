// One cell of the generator's hex grid in cube coordinates, with its hexagon and spokes for the board preview.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

namespace tirvo {

// One stroke or fill of a cell layer, in coordinates relative to the cell's centre.
struct CellPath {
  std::vector<Point> points;
  uint32_t colour = 0;  // 0xRRGGBB, opaque
  bool filled = false;
  double lineWidth = 1;
};

// A drawing layer of a cell: its paths in drawing order.
using CellLayer = std::vector<CellPath>;

inline constexpr uint32_t HEX_FILL_COLOUR = 0xCCCCCC;
inline constexpr uint32_t HEX_LINE_COLOUR = 0xFFFFFF;
inline constexpr uint32_t SPOKE_COLOUR = 0x000000;
inline constexpr double SPOKE_WIDTH = 2;

// Grid direction d (0..5) of the generator: its cube step, level direction, flag and spoke angle.
struct GridDirection {
  int dx, dy, dz;
  int levelDir;       // DIR_* of engine/Direction.h
  unsigned flag;      // FLAG_* of engine/BlockCodes.h
  double spokeAngle;  // degrees, clockwise on screen from +x
};
extern const std::array<GridDirection, 6> GRID_DIRECTIONS;

inline constexpr int OppositeGridDir(int d) { return (d + 3) % 6; }

class HexCell final {
 public:
  HexCell(int x, int y, int z, int edge) : _x(x), _y(y), _z(z), edgeLength(edge) {}

  // Clears the layer and draws the hexagon (a corner pointing right): filled without outline,
  // or outlined by a 1-pixel line.
  void drawCell(CellLayer& layer, uint32_t colour = HEX_FILL_COLOUR, bool filled = false) const;
  // A black spoke from the centre to `length` in grid direction d, on _G.
  void AddSpoke(int d, double length);
  void ClearLayers();
  int LinkCount() const;

  int _x, _y, _z;
  int edgeLength;
  CellLayer _G;
  CellLayer _GLine;  // above _G
  int rot = 0;
  double rotation = 0;  // display rotation, degrees
  bool _enable = false;
  std::array<int, 6> lines{};
  // Position in the preview layer.
  double posX = 0;
  double posY = 0;
};

}  // namespace tirvo
