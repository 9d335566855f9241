// The SDL2 window that runs one app: letterboxed, HiDPI-sharp, owning the loop and the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "desktop/WindowIdentity.h"
#include "shell/App.h"

namespace tirvo::desktop {

struct WindowOptions {
  std::string title = "tirvo";
  bool fullscreen = false;
  std::optional<int64_t> exitAfterMs;  // game time after which the loop ends by itself
  // Asked after every tick; a request brings the window to the front.
  std::function<std::optional<RaiseRequest>()> takeRaiseRequest;
};

// Starts SDL's video for a window on the desktop: native Wayland where the session has it, else
// X11; SDL's offscreen and dummy drivers only when SDL_VIDEODRIVER names them. The screensaver
// may run and the compositor is never bypassed. Returns false with a one-line reason when there
// is no display to open a window on. Each successful call is paired with SDL_Quit.
bool StartVideo(std::string& error);

// Opens the window, runs app until it wants to quit, the window is closed or the time is up,
// and closes the window again. Returns false with a one-line reason when SDL or the window
// cannot start.
bool RunWindow(App& app, const WindowOptions& options, std::string& error);

}  // namespace tirvo::desktop
