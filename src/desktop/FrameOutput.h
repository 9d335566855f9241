// A window's letterboxed frame: lays the view out over the presenter's pixels after a size change
// and sends each composed frame's damage to it. Shared by the desktop window and the browser's
// canvas.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "desktop/FramePresenter.h"
#include "desktop/Viewport.h"
#include "platform/Canvas.h"
#include "shell/App.h"

namespace tirvo::desktop {

class FrameOutput final {
 public:
  FrameOutput(App& app, SDL_Window* window, std::unique_ptr<FramePresenter> presenter);

  const FramePresenter& Presenter() const { return *m_Presenter; }

  // Recomputes the letterbox; on a new frame size the app composes at it. False (with a reason)
  // when the presenter cannot follow.
  bool Layout(std::string& error);
  bool LayoutIfDue(std::string& error) { return !m_LayoutDue || Layout(error); }
  bool LayoutDue() const { return m_LayoutDue; }
  void SizeChanged() { m_LayoutDue = true; }
  // The next present sends the whole frame (the window was exposed or shown again), or not.
  void SetFullUpload(bool full) { m_FullUpload = full; }
  // Sends what changed; a frame with no change is not presented again, so a game at rest costs
  // next to nothing. Returns whether anything was presented.
  bool Present();

  // Window coordinates (SDL's logical ones) to view units.
  Point ToView(double windowX, double windowY) const;
  int WindowW() const { return m_WindowW; }
  int WindowH() const { return m_WindowH; }

 private:
  App& m_App;
  SDL_Window* m_Window;
  std::unique_ptr<FramePresenter> m_Presenter;
  Viewport m_View;
  double m_PointScale = 1;
  int m_WindowW = 0;
  int m_WindowH = 0;
  bool m_LayoutDue = false;
  bool m_FullUpload = true;
  bool m_Sized = false;
};

}  // namespace tirvo::desktop
