// Scancode table of the hex keys and the back key.
#include "desktop/KeyMap.h"

namespace tirvo::desktop {

std::optional<AppKey> KeyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_Q:
    case SDL_SCANCODE_KP_7:
      return AppKey::DirL;
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_KP_8:
      return AppKey::DirU;
    case SDL_SCANCODE_E:
    case SDL_SCANCODE_KP_9:
      return AppKey::DirB;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_KP_1:
      return AppKey::DirF;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_KP_2:
      return AppKey::DirD;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_KP_3:
      return AppKey::DirR;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return AppKey::Back;
    default:
      return std::nullopt;
  }
}

std::optional<AppKey> KeyFromMouseButton(Uint8 button) {
  if (button == SDL_BUTTON_X1) return AppKey::Back;
  return std::nullopt;
}

}  // namespace tirvo::desktop
