// The mouse is captured while its button is down, so a drag released outside the window still ends.
#include "desktop/SdlPointer.h"

namespace tirvo::desktop {

bool SdlPointer::Handle(const SDL_Event& e, const ToView& toView, int windowW, int windowH) {
  const auto finger = [&](const SDL_TouchFingerEvent& f) { return toView(f.x * windowW, f.y * windowH); };
  const auto ours = [&](const SDL_TouchFingerEvent& f) { return Down() && m_Id == static_cast<int64_t>(f.fingerId); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !Down()) {
        SDL_CaptureMouse(SDL_TRUE);
        Press(toView(e.button.x, e.button.y), MOUSE);
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (!Down()) m_App.PointerHover();
      if (m_Id == MOUSE) {
        const Point p = toView(e.motion.x, e.motion.y);
        m_App.PointerMove(p.x, p.y);
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && m_Id == MOUSE) {
        SDL_CaptureMouse(SDL_FALSE);
        Release(toView(e.button.x, e.button.y));
      }
      return true;
    case SDL_MOUSEWHEEL:
      // A FLIPPED direction ("natural" scrolling) is kept as given: content follows the fingers,
      // as the player chose for every other window. Fractions come from touchpads.
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        const Point p = toView(e.wheel.mouseX, e.wheel.mouseY);
        m_App.Wheel(e.wheel.preciseX, e.wheel.preciseY, p.x, p.y);
      }
      return true;
    case SDL_FINGERDOWN:
      if (!Down()) Press(finger(e.tfinger), static_cast<int64_t>(e.tfinger.fingerId));
      return true;
    case SDL_FINGERMOTION:
      if (ours(e.tfinger)) {
        const Point p = finger(e.tfinger);
        m_App.PointerMove(p.x, p.y);
      }
      return true;
    case SDL_FINGERUP:
      if (ours(e.tfinger)) Release(finger(e.tfinger));
      return true;
    default:
      return false;
  }
}

void SdlPointer::Press(Point p, int64_t id) {
  m_Id = id;
  m_App.PointerDown(p.x, p.y);
}

void SdlPointer::Release(Point p) {
  m_Id = NONE;
  m_App.PointerUp(p.x, p.y);
}

void SdlPointer::Cancel() {
  if (m_Id == MOUSE) SDL_CaptureMouse(SDL_FALSE);
  m_Id = NONE;
}

}  // namespace tirvo::desktop
