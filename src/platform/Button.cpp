// Button: taps on the whole button, and the pressed look while the pointer is down on it.
#include "platform/Button.h"

namespace tirvo {

Button::Button(int totalFrames) : Clip(totalFrames) {
  SetMouseChildren(false);
  On(EventType::Press, [this](PointerEvent&) {
    if (!m_Enabled || m_PressedFrame <= 0) return;
    m_FrameBeforePress = CurrentFrame();
    GotoAndStop(m_PressedFrame);
  });
  auto unpress = [this](PointerEvent&) {
    if (m_FrameBeforePress <= 0) return;
    GotoAndStop(m_FrameBeforePress);
    m_FrameBeforePress = 0;
  };
  On(EventType::Release, unpress);
  On(EventType::ReleaseOutside, unpress);
}

ListenerId Button::OnTap(std::function<void()> handler) {
  if (!handler) return NextListenerId();
  return On(EventType::Tap, [this, handler = std::move(handler)](PointerEvent&) {
    if (m_Enabled) handler();
  });
}

}  // namespace tirvo
