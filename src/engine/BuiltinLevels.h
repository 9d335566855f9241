// The built-in level table: the campaign's records, in campaign order.
#pragma once

#include <vector>

#include "engine/LevelRecord.h"

namespace tirvo {

inline constexpr int CAMPAIGN_LEVEL_COUNT = 120;

// The campaign records (index 0 is level 1).
const std::vector<LevelRecord>& BuiltinLevels();

// The level the bare game window plays before the menus exist: junctions, a bend,
// a screen-only join and a cross block.
const LevelRecord& DemoLevel();

}  // namespace tirvo
