// A clip whose frames are the looks of a button, with tap listeners and an optional pressed look.
#pragma once

#include <functional>

#include "platform/Clip.h"

namespace tirvo {

class Button final : public Clip {
 public:
  explicit Button(int totalFrames = 1);

  // Taps anywhere on the button (children included) reach these; a disabled button ignores them.
  ListenerId OnTap(std::function<void()> handler);
  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled) { m_Enabled = enabled; }

  // While pressed the button shows this frame, then goes back to the frame it showed; 0 = none.
  void SetPressedFrame(int frame) { m_PressedFrame = frame; }

 private:
  bool m_Enabled = true;
  int m_PressedFrame = 0;
  int m_FrameBeforePress = 0;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace tirvo
