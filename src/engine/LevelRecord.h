// The level record every mode hands to the stage, and the 29-cell editor board shared by codes and the editor.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tirvo {

struct LevelPoint {
  int x = 0;
  int y = 0;
  std::string plane = "U";
  bool operator==(const LevelPoint&) const = default;
};

struct LevelProperties {
  int block_w = 20;
  double scale = 0.5;
  int x = 0;
  int y = 0;
  bool operator==(const LevelProperties&) const = default;
};

struct LevelRecord {
  std::string name;
  std::vector<std::vector<unsigned>> map;  // map[y][x]
  LevelPoint start;
  LevelPoint goal;
  LevelProperties properties;
  std::optional<std::string> creator;

  int Rows() const { return static_cast<int>(map.size()); }
  int Columns() const { return map.empty() ? 0 : static_cast<int>(map[0].size()); }
  bool Inside(int x, int y) const { return y >= 0 && y < Rows() && x >= 0 && x < Columns(); }
  // 0 outside the map.
  unsigned At(int x, int y) const { return Inside(x, y) ? map[y][x] : 0u; }
  bool operator==(const LevelRecord&) const = default;
};

// The editor board: 7 rows x 6 columns, of which these 29 cells are usable, in board order.
struct BoardCell {
  int row;
  int column;
};
inline constexpr int BOARD_ROWS = 7;
inline constexpr int BOARD_COLUMNS = 6;
inline constexpr int BOARD_CELL_COUNT = 29;
inline constexpr std::array<BoardCell, BOARD_CELL_COUNT> BOARD_ORDER = {{
    {0, 2}, {0, 3}, {0, 4},                  //
    {1, 1}, {1, 2}, {1, 3}, {1, 4},          //
    {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4},  //
    {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4},  //
    {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4},  //
    {5, 0}, {5, 1}, {5, 2}, {5, 3},          //
    {6, 0}, {6, 1}, {6, 2},                  //
}};

inline bool IsBoardCell(int column, int row) {
  for (const BoardCell& c : BOARD_ORDER)
    if (c.row == row && c.column == column) return true;
  return false;
}

// The empty editor record: 7 x 6 zeros, start and goal (0,0,"U"), block width 20 at (-62, -25).
inline LevelRecord EmptyEditorRecord() {
  LevelRecord r;
  r.map.assign(BOARD_ROWS, std::vector<unsigned>(BOARD_COLUMNS, 0u));
  r.start = {0, 0, "U"};
  r.goal = {0, 0, "U"};
  r.properties = {20, 0.5, -62, -25};
  return r;
}

}  // namespace tirvo
