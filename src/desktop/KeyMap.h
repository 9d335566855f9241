// The keyboard and mouse buttons that mean something to the game.
#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "shell/App.h"

namespace tirvo::desktop {

// By key position, not by letter, so the hex layout stays the same on any keyboard layout:
// Q W E / A S D and the numpad 7 8 9 / 1 2 3 are L U B / F D R; Escape and Android's back are
// the back key.
std::optional<AppKey> KeyFromScancode(SDL_Scancode code);

// The mouse's back button (X1) is the back key too.
std::optional<AppKey> KeyFromMouseButton(Uint8 button);

}  // namespace tirvo::desktop
