// Building a level's blocks cell by cell and joining each cell's border places to its neighbours'.
#include "engine/BlockGrid.h"

namespace tirvo {

// Can be called again for another level: the geometry is set first because the blocks refer to it,
// and existing blocks are reset in place. With either picture missing, nothing is drawn.
void BlockGrid::Build(const LevelRecord& record, Picture* back, Picture* front) {
  const bool draw = back && front;
  if (draw)
    m_Geometry.StaticInit(record.properties.block_w);
  else
    m_Geometry.StaticInitGeometry(record.properties.block_w);

  m_Rows = record.Rows();
  m_Columns = record.Columns();
  m_Map.resize(m_Rows);
  for (int y = 0; y < m_Rows; ++y) {
    auto& row = m_Map[y];
    row.resize(m_Columns);
    const auto& codes = record.map[y];
    for (int x = 0; x < m_Columns; ++x) {
      if (!row[x]) row[x] = std::make_unique<HexBlock>(m_Geometry);
      // A row shorter than row 0 is padded with empty cells.
      const unsigned code = x < static_cast<int>(codes.size()) ? codes[x] : 0u;
      row[x]->Reset(x, y, code, draw ? back : nullptr, draw ? front : nullptr);
    }
  }
  // Joined only after every cell is reset, since a cell also connects to neighbours that come
  // later in the loop.
  Refresh_Connection();
}

HexBlock* BlockGrid::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Columns || y >= m_Rows) return nullptr;
  return m_Map[y][x].get();
}

// Gives null for a bad direction as well as for a place off the grid, so border cells need no
// special case.
HexBlock* BlockGrid::GetMap(int x, int y, int dir) const {
  if (dir < 0 || dir >= DIR_NUM) return nullptr;
  return At(x + DIR_GRID_STEP[dir].dx, y + DIR_GRID_STEP[dir].dy);
}

// Each adjoining pair is visited twice, once from either side.
void BlockGrid::Refresh_Connection() {
  static constexpr int ORDER[DIR_NUM] = {DIR_U, DIR_D, DIR_L, DIR_R, DIR_F, DIR_B};
  for (int y = 0; y < m_Rows; ++y)
    for (int x = 0; x < m_Columns; ++x) {
      HexBlock* block = m_Map[y][x].get();
      for (int dir : ORDER)
        if (HexBlock* neighbour = GetMap(x, y, dir)) block->Connect(*neighbour, dir);
    }
}

}  // namespace tirvo
