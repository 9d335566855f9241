// The random mode screen's artwork drawn in code: the panel with its buttons, score and meter, the
// logo, the eye and back buttons and the soft backdrop behind the stage.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Container.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace tirvo {

// The panel is authored off to the right and rests on the centre line; its origin is (x, 284).
inline constexpr double RANDOM_MENU_AUTHORED_X = 480;
inline constexpr double RANDOM_MENU_CENTRE_X = 160;
inline constexpr double RANDOM_MENU_LEAVE_X = 555;
inline constexpr double RANDOM_MENU_Y = 284;

// The meter's origin is the bar's left end, so the indicator's x is the difficulty itself.
inline constexpr double RANDOM_METER_X = -100;  // in the panel
inline constexpr double RANDOM_METER_Y = 36;

// Centres of the two round buttons in the view.
inline constexpr double QUIT_BTN8_X = 32;
inline constexpr double EYE_BTN_X = 288;
inline constexpr double ROUND_BTN_Y = 38;

struct RandomModeArt {
  ClipPtr bg;               // the drifting background the levels share
  ContainerPtr randomMenu;  // holds the seven below
  ShapePtr scoreCard;       // the card under the meter and the score
  TextFieldPtr resultTxt;   // in the play button's place after a completion; hidden, empty
  ButtonPtr createBtn;
  ButtonPtr playBtn;
  TextFieldPtr scoreTxt;
  ContainerPtr difficultyMC;
  ShapePtr difficultyDisplayer;  // inside difficultyMC, at x 0 in its authored look
  ContainerPtr logo;
  ButtonPtr eyeBtn;
  ButtonPtr quitBtn8;
  BitmapPtr blackDot;
};

// The controls in their authored state: all visible and opaque, the panel at its authored place,
// the background on frame 1. The background and the back button are the campaign's own.
// The meter's bar and indicator are drawn by the given functions (bar from its left end at the
// origin, indicator pointing at x 0); `barBounds` and `indicatorBounds` hold what they touch.
RandomModeArt MakeRandomModeArt(Shape::DrawFn drawBar, Rect barBounds, Shape::DrawFn drawIndicator,
                                Rect indicatorBounds);

}  // namespace tirvo
