// The blocks of one level, cell by cell, and the links between neighbouring cells.
#pragma once

#include <memory>
#include <vector>

#include "engine/BlockGeometry.h"
#include "engine/HexBlock.h"
#include "engine/LevelRecord.h"
#include "platform/Picture.h"

namespace tirvo {

class BlockGrid final {
 public:
  BlockGrid() = default;
  // The blocks hold on to the grid's geometry.
  BlockGrid(const BlockGrid&) = delete;
  BlockGrid& operator=(const BlockGrid&) = delete;

  // Sets the geometry up for the record's block width (with its pieces when back and front are
  // both given, to draw into; otherwise graph-only), makes every cell's block in row-major order,
  // then links neighbours. Blocks of an earlier build are reused, so rebuilding a level of the
  // same size allocates nothing.
  void Build(const LevelRecord& record, Picture* back, Picture* front);

  // The sizes, steps, pieces and cube pictures of the level this grid holds.
  const BlockGeometry& Geometry() const { return m_Geometry; }
  BlockGeometry& Geometry() { return m_Geometry; }

  // The neighbouring block in Connection direction dir, or nullptr past the map's border.
  HexBlock* GetMap(int x, int y, int dir) const;
  // Links every cell with its neighbours (row by row, column by column; U, D, L, R, F, B).
  void Refresh_Connection();
  // nullptr outside the map.
  HexBlock* At(int x, int y) const;

  int Rows() const { return m_Rows; }
  int Columns() const { return m_Columns; }

  std::vector<std::vector<std::unique_ptr<HexBlock>>> m_Map;  // m_Map[y][x]

 private:
  BlockGeometry m_Geometry;
  int m_Rows = 0;
  int m_Columns = 0;
};

}  // namespace tirvo
