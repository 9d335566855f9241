// The editor screen's artwork drawn in code: step display, round and wide buttons, the choices
// panel's three states, the name box, the publish panel, the test play's clip and the markers.
#pragma once

#include <array>
#include <string>

#include "art/IntroClip.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Container.h"
#include "platform/TextField.h"

namespace tirvo {

inline constexpr int EDITOR_STEPS = 6;
inline constexpr int CHECKING_FRAMES = INTRO_CLIP_FRAMES;

// Places in the view.
inline constexpr double EDITOR_ROUND_BTN_Y = 38;
inline constexpr double EDITOR_QUIT_X = 32;
inline constexpr double EDITOR_NEXT_X = 288;
inline constexpr double STEP_DISPLAY_Y = 22;
inline constexpr double READOUT_Y = 60;
inline constexpr double CHOICES_Y = 122;  // centre of the choices panel
inline constexpr double CHECKING_Y = 284;
// Settled at the top as on every playing screen: lower, it would cover the up indicator. The
// step display makes room for it while the test play runs.
inline constexpr double CHECKING_TOP_Y = 43;
// Where the crossing buttons' pictures go, and how large they may be (view units).
inline constexpr double CROSSING_TILE_W = 84;
inline constexpr double CROSSING_TILE_H = 76;
// The face buttons lie on a ring around the panel's centre, each on its side.
inline constexpr double FACE_RING_R = 33;
inline constexpr double FACE_BTN_R = 12;

// The instruction of step 1..6 (lower case, as the step display shows it).
const char* EditorStepTitle(int step);
const char* EditorStepHint(int step);

struct EditorArt {
  ClipPtr bg;                 // the campaign's drifting background
  ButtonPtr quitBtn;
  ButtonPtr nextBtn;
  ButtonPtr refreshBtn;
  ClipPtr stepDisplayer;      // frame = step
  TextFieldPtr readoutTxt;    // the solver's line
  ContainerPtr alternativesContainer;
  ContainerPtr crossingChoices;  // the three states, one shown at a time
  ContainerPtr startChoices;
  ContainerPtr goalChoices;
  std::array<ButtonPtr, 3> piecesAlternatives;  // each holds an empty container "picture"
  std::array<ButtonPtr, 6> s;                   // s_1 .. s_6
  std::array<ButtonPtr, 3> d;                   // d_1 .. d_3
  ContainerPtr infoMc;
  TextFieldPtr nameTxt;
  ContainerPtr publishMc;
  TextFieldPtr levelCodeTxt;
  TextFieldPtr levelAddressTxt;  // hidden; shown where a level code is also a page address
  TextFieldPtr copiedTxt;
  ButtonPtr downloadCardBtn;
  ButtonPtr sendMeBtn;
  DisplayObjectPtr levelDownloadSign;
  DisplayObjectPtr levelDownloadErrorSign;
  DisplayObjectPtr publishChecking;  // the panel's own `checking`
  DisplayObjectPtr levelSentSign;
  DisplayObjectPtr levelSentErrorSign;
  ClipPtr checking;  // the level intro's clip, frames 1..CHECKING_FRAMES
};

// The controls in their authored state: all visible, opaque, at their places.
EditorArt MakeEditorArt();

// The text broken into lines no wider than `width` anywhere between characters (a level code has
// no spaces); past maxLines the last line ends in an ellipsis.
std::string BreakToWidth(const std::string& text, const TextStyle& style, double width, int maxLines);
inline constexpr double LEVEL_CODE_WIDTH = 240;
inline constexpr int LEVEL_CODE_LINES = 4;
inline constexpr double LEVEL_ADDRESS_WIDTH = 252;
inline constexpr int LEVEL_ADDRESS_LINES = 2;

// The start marker: the red cube of edge `edge` centred on (cx, cy), the stage's own shades.
void DrawStartCube(Canvas& canvas, double cx, double cy, double edge);
// The selected cell's outline and a soft fill inside the flat-topped hexagon of inner radius r.
void DrawCellHexagon(Canvas& canvas, double innerRadius, bool selected);
// An arm toggle of radius r: filled when the arm is there.
ButtonPtr MakeArmToggle(const std::string& name, double r, bool armPresent);
void SetArmToggleLook(Button& toggle, bool armPresent);

}  // namespace tirvo
