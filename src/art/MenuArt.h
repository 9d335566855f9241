// The main menu's artwork drawn in code: panel, illusion cube, buttons, pages, promotional button.
#pragma once

#include <array>

#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Container.h"

namespace tirvo {

// The panel `menu`: frame 1 closed, the opening runs 2..MENU_OPEN_FRAME and stops there, the page
// animation runs MENU_PAGE_FRAME..MENU_PAGE_OPEN_FRAME and stops there.
inline constexpr int MENU_FRAMES = 110;
inline constexpr int MENU_OPEN_FRAME = 30;
inline constexpr int MENU_PAGE_FRAME = 91;
inline constexpr int MENU_PAGE_OPEN_FRAME = 110;

// Where the panel is authored (off to the right) and where it rests.
inline constexpr double MENU_AUTHORED_X = 480;
inline constexpr double MENU_CENTRE_X = 160;
inline constexpr double MENU_Y = 284;

// The illusion cube loops over this many frames.
inline constexpr int ILLUSION_CUBE_FRAMES = 120;

// The promotional button's origin is its bottom centre: out of view at 760, in view at 560.
inline constexpr double PROMO_HIDDEN_Y = 760;
inline constexpr double PROMO_SHOWN_Y = 560;

// Toggle looks.
inline constexpr int TOGGLE_ON = 1;
inline constexpr int TOGGLE_OFF = 2;

struct MainMenuArt {
  ClipPtr menu;          // holds everything below but the promotional button
  ClipPtr illisionCube;
  // btn3 levels, btn2 random, btn4 play games, btn6 editor, btn5 settings.
  std::array<ButtonPtr, 5> buttons;
  ContainerPtr pageContainer;
  ContainerPtr settingsPage;
  ContainerPtr playGamesPage;
  ButtonPtr soundBtn;
  ButtonPtr fxBtn;
  ButtonPtr signInBtn;
  ButtonPtr signOutBtn;
  ButtonPtr showAchivementBtn;
  ButtonPtr showLeaderBtn;
  ClipPtr intConError;  // frame 1 nothing to say, frame 2 "no connection"
  ButtonPtr closeBtn;
  ButtonPtr promoBtn;
};

// The controls in their authored state: panel at MENU_AUTHORED_X on frame 1, cube on frame 50,
// pages hidden, promotional button out of view.
MainMenuArt MakeMainMenuArt();

// One frame of the illusion cube, centred on the origin (about 120 units across).
void DrawIllusionCube(Canvas& canvas, int frame);

}  // namespace tirvo
