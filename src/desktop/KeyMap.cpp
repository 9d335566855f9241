// Scancode table of the hex keys, the back key and the editing keys.
#include "desktop/KeyMap.h"

namespace tirvo::desktop {

// Maps SDL scancodes and mouse buttons to the game's own keys, keeping no state between calls.
// Input that means nothing comes back as nullopt. Modifiers are looked at before the key table, so
// Ctrl+Q gives nothing rather than a direction. Whether a held key may repeat is asked separately,
// of the mapped key.
std::optional<AppKey> KeyFromScancode(SDL_Scancode code, Uint16 modifiers) {
  if (modifiers & (KMOD_CTRL | KMOD_GUI)) {
    if (code == SDL_SCANCODE_Z) return AppKey::Undo;
    if (code == SDL_SCANCODE_V) return AppKey::Paste;
    // Escape and the back key go on to the table below, so they still lead back while Ctrl or
    // Command is held.
    if (code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_AC_BACK) return std::nullopt;
  }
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
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return AppKey::Enter;
    case SDL_SCANCODE_BACKSPACE:
      return AppKey::Backspace;
    case SDL_SCANCODE_DELETE:
      return AppKey::Delete;
    case SDL_SCANCODE_TAB:
      // KMOD_SHIFT covers both shift keys, so either one reverses Tab.
      return modifiers & KMOD_SHIFT ? AppKey::ShiftTab : AppKey::Tab;
    case SDL_SCANCODE_LEFT:
      return AppKey::Left;
    case SDL_SCANCODE_RIGHT:
      return AppKey::Right;
    case SDL_SCANCODE_UP:
      return AppKey::Up;
    case SDL_SCANCODE_DOWN:
      return AppKey::Down;
    case SDL_SCANCODE_HOME:
      return AppKey::Home;
    case SDL_SCANCODE_END:
      return AppKey::End;
    case SDL_SCANCODE_SPACE:
      return AppKey::Space;
    case SDL_SCANCODE_1:
      return AppKey::Digit1;
    case SDL_SCANCODE_2:
      return AppKey::Digit2;
    case SDL_SCANCODE_3:
      return AppKey::Digit3;
    default:
      return std::nullopt;
  }
}

// A key missing from this list counts as one action per press, so a new editing or movement key
// has to be added here to repeat while held.
bool KeyRepeats(AppKey key) {
  switch (key) {
    case AppKey::Backspace:
    case AppKey::Delete:
    case AppKey::Left:
    case AppKey::Right:
    case AppKey::Up:
    case AppKey::Down:
    case AppKey::Tab:
    case AppKey::ShiftTab:
      return true;
    default:
      return false;
  }
}

std::optional<AppKey> KeyFromMouseButton(Uint8 button) {
  if (button == SDL_BUTTON_X1) return AppKey::Back;
  return std::nullopt;
}

}  // namespace tirvo::desktop
