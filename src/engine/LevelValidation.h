// Decides whether a level record can be handed to the stage without leaving it with no place to stand.
#pragma once

#include <optional>
#include <string>

#include "engine/LevelRecord.h"

namespace tirvo {

// Largest map the stage is asked to build: the editor board's size, which no built-in exceeds.
inline constexpr int MAX_MAP_ROWS = 7;
inline constexpr int MAX_MAP_COLUMNS = 6;
// Offsets far beyond any built-in value only push the level off screen; this bound keeps the
// pixel arithmetic of the stage well inside int.
inline constexpr int MAX_LAYER_OFFSET = 1000;

// None when the record is safe to play; otherwise one calm, lower-case line naming what is wrong
// and where, e.g. "the start is on an empty cell (2, 3)". Points are given as (x, y), the
// record's column and row. Checked: the map's shape and size, every cell code (0 to 69), the
// block width (20 to 30, even), the scale (0.5) and offsets, and that start and goal each name
// a closed face of an ordinary block inside the map, with the goal on U, R or F.
std::optional<std::string> RefusalReason(const LevelRecord& record);

}  // namespace tirvo
