// SDL's mouse and finger events as the app's one pointer: the left button or the first finger
// presses, moves and releases; other fingers are ignored until it lifts. The wheel (or a
// touchpad's scroll) goes to the app where the pointer is. Shared by the desktop window and the
// browser's canvas.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

#include "platform/Canvas.h"
#include "shell/App.h"

namespace tirvo::desktop {

class SdlPointer final {
 public:
  // Window coordinates (SDL's logical ones) to view units.
  using ToView = std::function<Point(double windowX, double windowY)>;

  explicit SdlPointer(App& app) : m_App(app) {}

  // Handles a mouse, wheel or finger event (false for any other); windowW x windowH is the window's
  // logical size, which finger positions are fractions of.
  bool Handle(const SDL_Event& e, const ToView& toView, int windowW, int windowH);

  bool Down() const { return m_Id != NONE; }
  // A drag cut short (the window lost the focus) is dropped, not finished as a swipe.
  void Cancel();

 private:
  void Press(Point p, int64_t id);
  void Release(Point p);

  static constexpr int64_t NONE = -2;
  static constexpr int64_t MOUSE = -1;

  App& m_App;
  int64_t m_Id = NONE;
};

}  // namespace tirvo::desktop
