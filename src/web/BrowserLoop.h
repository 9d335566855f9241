// The canvas, its input and the per-animation-frame loop of the browser build.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/App.h"

namespace tirvo::web {

struct LoopHooks {
  // Runs before each tick, so the page's own events (history, level links) reach the app.
  std::function<void()> beforeTick;
};

// Opens the canvas at the device pixel ratio on the first frame and then, on each of the
// browser's animation frames, hands the app its input, ticks it when something is due and puts
// what changed on the canvas.
class BrowserLoop final {
 public:
  BrowserLoop(App& app, LoopHooks hooks);
  ~BrowserLoop();
  BrowserLoop(const BrowserLoop&) = delete;
  BrowserLoop& operator=(const BrowserLoop&) = delete;
  void Frame();
  // Asked by the page within a touch at (x, y), CSS pixels of the canvas: whether the game wants
  // text there, so the page can raise the on-screen keyboard while the touch still allows it.
  static bool TouchTakesText(double x, double y);

 private:
  class Impl;
  static Impl* s_Current;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace tirvo::web
