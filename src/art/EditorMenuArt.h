// The editor menu screen's artwork drawn in code: the menu card with its three ways on, and the back button.
#pragma once

#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Container.h"

namespace tirvo {

// The menu is authored off to the right, rests on the centre line and leaves to either side;
// its origin is (x, EDITOR_MENU_Y).
inline constexpr double EDITOR_MENU_AUTHORED_X = 480;
inline constexpr double EDITOR_MENU_LEFT_X = -400;
inline constexpr double EDITOR_MENU_CENTRE_X = 160;
inline constexpr double EDITOR_MENU_RIGHT_X = 480;
inline constexpr double EDITOR_MENU_Y = 284;

struct EditorMenuArt {
  ClipPtr bg;  // the drifting background the playing screens share
  ContainerPtr editorMenu;
  ButtonPtr createLevelBtn;
  ButtonPtr playWithCodeBtn;
  ButtonPtr playWithCardBtn;
  ButtonPtr quitBtn;
};

// The controls in their authored state: all visible and opaque, the menu at its authored place.
EditorMenuArt MakeEditorMenuArt();

}  // namespace tirvo
