// The keyboard and mouse buttons that mean something to the game.
#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "shell/App.h"

namespace tirvo::desktop {

// By key position, not by letter, so the hex layout stays the same on any keyboard layout:
// Q W E / A S D and the numpad 7 8 9 / 1 2 3 are L U B / F D R; Escape and Android's back are
// the back key. With Ctrl (or the Command key) held only Z (undo) and V (paste) mean something;
// Shift turns Tab into ShiftTab.
std::optional<AppKey> KeyFromScancode(SDL_Scancode code, Uint16 modifiers = KMOD_NONE);

// Keys whose auto-repeat is passed on (held to erase or move on); the others act once a press.
bool KeyRepeats(AppKey key);

// The mouse's back button (X1) is the back key too.
std::optional<AppKey> KeyFromMouseButton(Uint8 button);

}  // namespace tirvo::desktop
