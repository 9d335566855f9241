// Puts the composed frame on the window: through the GPU where there is one, else straight into
// the window's own pixels, copying only what changed.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "desktop/Viewport.h"
#include "platform/DamageRegion.h"
#include "platform/Picture.h"

namespace tirvo::desktop {

enum class PresentPath {
  Texture,  // a streaming texture on an accelerated renderer, presented with vsync
  Surface,  // the window surface, with only the damaged rectangles sent to the display
};

// The path for this machine: TIRVO_PRESENT=texture or =surface when set, else the texture where
// a GPU is seen and the surface where none is (a software GL driver costs a core and ~90 MB).
PresentPath ChoosePresentPath();
const char* PresentPathName(PresentPath path);

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;

  // Falls back from the texture to the surface when no accelerated renderer can be made.
  static std::unique_ptr<FramePresenter> Create(SDL_Window* window, PresentPath path, std::string& error);

  virtual PresentPath Path() const = 0;
  // Whether presenting waits for the display's refresh (else the loop paces itself).
  virtual bool Vsync() const = 0;
  // The drawable size in pixels.
  virtual void OutputSize(int& width, int& height) const = 0;
  // After the window's size changed: the frame now has the viewport's size.
  virtual bool Resize(const Viewport& view, std::string& error) = 0;
  // Shows `damage` of frame (frame pixels) at the viewport; `all` sends the whole window again,
  // bars included (after a resize or an expose).
  virtual void Present(const Picture& frame, const Viewport& view, const DamageRegion& damage, bool all) = 0;
};

}  // namespace tirvo::desktop
