// The SDL2 window that runs one app: letterboxed, HiDPI-sharp, owning the loop and the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/App.h"

namespace tirvo::desktop {

struct WindowOptions {
  std::string title = "tirvo";
  bool fullscreen = false;
  std::optional<int64_t> exitAfterMs;  // game time after which the loop ends by itself
};

// Opens the window, runs app until it wants to quit, the window is closed or the time is up,
// and closes the window again. Returns false with a one-line reason when SDL or the window
// cannot start.
bool RunWindow(App& app, const WindowOptions& options, std::string& error);

}  // namespace tirvo::desktop
