// The blocks of one level, cell by cell, and the links between neighbouring cells.
#pragma once

#include <memory>
#include <vector>

#include "engine/HexBlock.h"
#include "engine/LevelRecord.h"
#include "platform/Picture.h"

namespace tirvo {

class BlockGrid final {
 public:
  // Makes every cell's block in row-major order (drawing into back/front when both are given,
  // after StaticInit for the record's block width; otherwise graph-only), then links neighbours.
  // Blocks of an earlier build are reused, so rebuilding a level of the same size allocates nothing.
  void Build(const LevelRecord& record, Picture* back, Picture* front);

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
  int m_Rows = 0;
  int m_Columns = 0;
};

}  // namespace tirvo
