// A level record as JSON text, for level files and the tools' output.
#pragma once

#include <string>
#include <string_view>

#include "engine/LevelRecord.h"

namespace tirvo {

// {"name", "map": [[...]], "start": {"x","y","plane"}, "goal": {...},
//  "properties": {"block_w","scale","x","y"}, "creator" (only when present)}
// Keys in that order, two-space indent, one map row per line; no trailing newline.
std::string LevelRecordToJson(const LevelRecord& record);

// Reads the form above. "name" and "creator" may be left out (name is then ""); other keys are
// ignored. Checks the shape only (types, whole numbers that fit, map rows of unsigned codes):
// whether the level can be played is RefusalReason's question. Never throws; on failure returns
// false with a one-line reason in error and leaves out untouched.
bool LevelRecordFromJson(std::string_view text, LevelRecord& out, std::string& error);

}  // namespace tirvo
