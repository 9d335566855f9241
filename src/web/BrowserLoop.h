// The canvas, its input and the per-animation-frame loop of the browser build.
#pragma once

#include <functional>
#include <string>

#include "shell/App.h"

namespace tirvo::web {

struct LoopHooks {
  // Runs before each tick, so the page's own events (history, level links) reach the app.
  std::function<void()> beforeTick;
};

// Opens the canvas at the device pixel ratio and runs app on the browser's animation frames.
// Never returns while the page lives.
void RunBrowserLoop(App& app, LoopHooks hooks);

}  // namespace tirvo::web
