// The real game on the desktop (the shell with the desktop's services) and its headless completion driver.
#pragma once

#include <iosfwd>

#include "desktop/CommandLine.h"

namespace tirvo::desktop {

// Opens the window and plays until the player leaves. Returns the process exit code.
int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err);

// Testing aid: runs the shell headless on a virtual clock against the data folder and completes
// up to `count` campaign levels in order, from the first one not yet completed. After each score
// write that reached the disk it prints "completed N" (N the 1-based level) and flushes; a write
// that failed prints "write failed N". Ends with "done".
int RunScriptedCompletions(const GameOptions& options, int count, std::ostream& out, std::ostream& err);

}  // namespace tirvo::desktop
