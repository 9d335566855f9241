// Turns a LEVEL argument of the `tirvo level` tools into a playable level record.
#pragma once

#include <string>

#include "engine/LevelRecord.h"

namespace tirvo::cli {

// LEVEL is one of:
//   - a level code, read as the play-by-code screen reads it (a leading "tirvo://" is allowed);
//   - a level link, "tirvo://" followed by a code;
//   - builtin:N, the campaign level N counted from 1;
//   - a path to a JSON level record (anything that exists on disk, or any name ending in ".json").
// Codes fill the empty editor record, as the in-game readers do. Every record is then checked
// with RefusalReason, so what comes back is safe to hand to the stage.
// On success fills out and returns true. On failure returns false with a one-line reason in
// error and leaves out untouched.
bool LoadLevelArgument(const std::string& arg, LevelRecord& out, std::string& error);

}  // namespace tirvo::cli
