// The refusal rule for level records that come from outside (codes, links, files).
#include "engine/LevelValidation.h"

#include <array>
#include <sstream>

#include "art/CubeFrames.h"

#include "engine/BlockCodes.h"
#include "engine/Direction.h"

namespace tirvo {
namespace {


// Built by appending: GCC 12 at -O3 takes `"(" + std::to_string(x)` for an overlapping copy
// (a false -Wrestrict).
std::string At(int x, int y) {
  std::string out = "(";
  out += std::to_string(x);
  out += ", ";
  out += std::to_string(y);
  out += ")";
  return out;
}

// Printable form of a plane text that may hold anything.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // The loop reads unsigned bytes, so bytes above 127 count as printable and pass through
  // unchanged, while control characters and DEL become question marks. The limit of 16 counts
  // bytes.
  for (unsigned char c : text.substr(0, 16)) out += (c >= 32 && c != 127) ? static_cast<char>(c) : '?';
  if (text.size() > 16) out += "...";
  return out + "\"";
}

// The length test comes first, so an empty text never reaches plane[0], and a text such as "UF" is
// refused instead of being read as U.
int PlaneDir(const std::string& plane) {
  if (plane.size() != 1) return DIR_NONE;
  for (int d = 0; d < DIR_NUM; ++d)
    if (DIR_LETTERS[d] == plane[0]) return d;
  return DIR_NONE;
}

// The order of the tests matters: a valid direction is needed before DIR_FLAG is indexed, and a
// point inside the map before the cell is read. An empty result means the point is accepted.
std::optional<std::string> PointReason(const LevelRecord& record, const LevelPoint& p, const char* what,
                                       bool goal) {
  const std::string name = what;
  const int dir = PlaneDir(p.plane);
  if (dir == DIR_NONE) return name + " face " + Quoted(p.plane) + " is not one of U, D, L, R, F, B";
  if (goal && !IsFrontFacing(dir)) return name + " is on face " + p.plane + "; a goal can only be on U, R or F";
  if (!record.Inside(p.x, p.y)) return name + " " + At(p.x, p.y) + " is outside the map";
  const unsigned code = record.map[p.y][p.x];
  if (code == n______) return name + " is on an empty cell " + At(p.x, p.y);
  if (IsCrossCode(code)) return name + " is on a cross block " + At(p.x, p.y) + ", which has no face to stand on";
  // A set flag for this direction means the block has an arm growing out of that face, so no
  // closed surface is left there.
  if (code & DIR_FLAG[dir])
    return name + " is on face " + p.plane + " of the block at " + At(p.x, p.y) + ", which an arm covers";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusalReason(const LevelRecord& record) {
  if (record.map.empty() || record.map[0].empty()) return "the map is empty";
  const std::size_t columns = record.map[0].size();
  // Columns() and Inside() measure row 0 only, so a shorter row would be read past its end by the
  // cell loop and by PointReason.
  for (std::size_t y = 0; y < record.map.size(); ++y)
    if (record.map[y].size() != columns)
      return "row " + std::to_string(y) + " has " + std::to_string(record.map[y].size()) + " cells, row 0 has " +
             std::to_string(columns);
  if (record.map.size() > MAX_MAP_ROWS || columns > MAX_MAP_COLUMNS)
    return "the map is " + std::to_string(record.map.size()) + " rows by " + std::to_string(columns) +
           " columns; at most " + std::to_string(MAX_MAP_ROWS) + " by " + std::to_string(MAX_MAP_COLUMNS) +
           " can be played";
  // Cells are unsigned, so an upper bound is enough. The size test above limits this scan to 7 x 6
  // = 42 cells.
  for (int y = 0; y < record.Rows(); ++y)
    for (int x = 0; x < record.Columns(); ++x)
      if (record.map[y][x] > BLOCK_CODE_MAX)
        return "the cell " + At(x, y) + " holds code " + std::to_string(record.map[y][x]) +
               "; block codes go up to " + std::to_string(BLOCK_CODE_MAX);

  const LevelProperties& pr = record.properties;
  bool knownWidth = false;
  // Player::StaticInit looks the width up in the same table. The widths in the message are written
  // out by hand and must follow the table.
  for (int w : BLOCK_WIDTHS) knownWidth = knownWidth || pr.block_w == w;
  if (!knownWidth)
    return "the block width is " + std::to_string(pr.block_w) + "; it must be one of 20, 22, 24, 26, 28, 30";
  // The stage's touch logic is written for this one scale.
  if (!(pr.scale == 0.5)) {
    // A stream prints 0.25 as it stands, where std::to_string would give 0.250000. A NaN scale
    // also ends up here, since it equals nothing.
    std::ostringstream text;
    text << "the scale is " << pr.scale << "; only 0.5 is supported";
    return text.str();
  }
  // Both bounds are compared directly because taking the absolute value of the smallest int would
  // overflow. Offsets of exactly -1000 and 1000 pass.
  auto far = [](int v) { return v < -MAX_LAYER_OFFSET || v > MAX_LAYER_OFFSET; };
  if (far(pr.x) || far(pr.y))
    return "the layer offset (" + std::to_string(pr.x) + ", " + std::to_string(pr.y) + ") is beyond " +
           std::to_string(MAX_LAYER_OFFSET) + " pixels";

  // The points come last because their tests rely on a rectangular map. The start may name any of
  // the six faces.
  if (auto r = PointReason(record, record.start, "the start", false)) return r;
  if (auto r = PointReason(record, record.goal, "the goal", true)) return r;
  return std::nullopt;
}

}  // namespace tirvo
