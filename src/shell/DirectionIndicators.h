// The six direction indicators btn_1 .. btn_6 of a screen that hosts the stage.
#pragma once

#include <array>

#include "platform/Bitmap.h"
#include "platform/Container.h"

namespace tirvo {

// The stage hides and shows all six on every frame; what it asked for is kept apart from what
// is on screen, and the screen follows only the outcome (Sync), once per tick.
class DirectionIndicators final {
 public:
  // Adds btn_1 .. btn_6, hidden, to layer; they never take the pointer (the swipe belongs to the
  // stage underneath).
  explicit DirectionIndicators(Container& layer);

  // Draws them for the frame's pixel size, so they stay sharp.
  void Redraw(double pixelScale);

  void Show(int k);
  void Hide(int k);
  bool IsShown(int k) const;
  void HideAll();

  // Puts the asked-for state on screen; with `allowed` false all six stay off it.
  void Sync(bool allowed = true);
  bool OnScreen(int k) const;

 private:
  static bool Valid(int k) { return k >= 1 && k <= 6; }
  std::array<BitmapPtr, 7> m_Bitmaps{};  // [1..6]
  std::array<bool, 7> m_Shown{};
};

}  // namespace tirvo
