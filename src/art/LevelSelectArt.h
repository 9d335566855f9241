// The level select screen's artwork drawn in code: the panel, the 120 level buttons, the highlight,
// the back button, the total text and the rate dialog.
#pragma once

#include <array>

#include "platform/Button.h"
#include "platform/Container.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace tirvo {

inline constexpr int LEVEL_BUTTON_COUNT = 120;
// Look n (1..120) shows the number n; this one is the locked look.
inline constexpr int LEVEL_LOCKED_LOOK = 121;

// The list: three buttons a row, forty rows, laid out over the fixed scroll height.
inline constexpr int LEVEL_COLUMNS = 3;
inline constexpr double LEVEL_ROW_H = 80;
inline constexpr double LEVEL_FIRST_ROW_Y = 52;
inline constexpr double LEVEL_COLUMN_X[LEVEL_COLUMNS] = {70, 160, 250};
inline constexpr double LEVEL_BUTTON_R = 31;  // corner radius of a button's hexagon

// Where the panel is authored (off to the right) and where it rests.
inline constexpr double LEVEL_MENU_AUTHORED_X = 420;
// The header band the list scrolls under.
inline constexpr double LEVEL_HEADER_H = 115;

struct LevelSelectArt {
  ContainerPtr levelMenu;   // holds everything below
  ContainerPtr modeList;    // the buttons and the highlight, top at 0
  std::array<ButtonPtr, LEVEL_BUTTON_COUNT + 1> lvlBtn{};  // [1..120], looks at LEVEL_LOCKED_LOOK
  ShapePtr fakeBg;          // in modeList, under the buttons, authored on level 1
  ButtonPtr quitBtn2;
  TextFieldPtr totalTxt;
};

// The controls in their authored state: panel at LEVEL_MENU_AUTHORED_X, every button locked and
// untappable, the highlight on level 1, the total text empty.
LevelSelectArt MakeLevelSelectArt();

// Centre of level n's button in modeList.
Point LevelButtonCentre(int level);

struct RateDialogArt {
  ContainerPtr dialog;  // centred on its origin
  ButtonPtr yesBtn;
  ButtonPtr maybeBtn;
  ButtonPtr noBtn;
};

RateDialogArt MakeRateDialog();

}  // namespace tirvo
