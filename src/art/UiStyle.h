// The menus' shared look: palette, soft panels with their shadow, and the wide text button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace tirvo {

namespace art {
inline constexpr uint32_t INK = 0xFF555555;      // texts and line icons
// Greys that carry information read at 4.5:1 or better on their ground.
inline constexpr uint32_t SOFT_INK = 0xFF707070;        // secondary texts on a panel
inline constexpr uint32_t GROUND_SOFT_INK = 0xFF5E5E5E; // secondary texts on the game's ground
inline constexpr uint32_t RED = 0xFFE8483E;      // the player cube's lit red: the one accent
inline constexpr uint32_t BUTTON_RED = 0xFFD63A31;  // under a white label, a shade deeper than RED
inline constexpr uint32_t BUTTON_RED_PRESSED = 0xFFBF332B;
inline constexpr uint32_t CARD = 0xFFF8F8F7;     // panels
inline constexpr uint32_t TILE = 0xFFFFFFFF;     // buttons on a panel
inline constexpr uint32_t PRESSED = 0xFFE6E6E6;  // a button held down
inline constexpr uint32_t WELL = 0xFFEFEEEE;     // an inset area of a panel
inline constexpr uint32_t VEIL = 0x66303030;     // behind a window over the game
// The key focus ring: dark enough for 3:1 on the ground, the panels and the white buttons, with
// a light inner edge so it still reads over the red buttons and the veil.
inline constexpr uint32_t FOCUS_RING = 0xFF2F2F33;
inline constexpr uint32_t FOCUS_RING_EDGE = 0xFFFFFFFF;
// Cube shades: the blocks' greys and the player's red (top, left-facing, right-facing).
inline constexpr uint32_t CUBE_TOP = 0xFF999999, CUBE_LEFT = 0xFF494949, CUBE_RIGHT = 0xFF666666;
inline constexpr uint32_t RED_TOP = 0xFFE8483E, RED_LEFT = 0xFF8E2A24, RED_RIGHT = 0xFFB8362F;
}  // namespace art

// Fills a polygon with a hairline of its own colour, so faces laid edge to edge show no seam.
void FillSeamless(Canvas& canvas, const std::vector<Point>& polygon, uint32_t colour);

// An isometric cube centred on (cx, cy) with edges of s on screen, faces in the given shades.
void DrawIsoCube(Canvas& canvas, double cx, double cy, double s, uint32_t top, uint32_t left, uint32_t right);

// A rounded panel with a soft shadow below it (a few widening translucent layers, no blur pass).
void DrawSoftPanel(Canvas& canvas, double x, double y, double w, double h, double radius, uint32_t fill);

// A text style in a few words; the menus' texts are mostly centred in their box.
TextStyle MakeStyle(double size, uint32_t colour, TextAlign align = TextAlign::Centre, bool bold = false);
// A named text field that takes no input, its box `width` wide with its top-left at (x, y).
TextFieldPtr MakeLabel(const std::string& name, const std::string& text, const TextStyle& style, double x, double y,
                       double width);
// A soft panel of w x h with its top-left at (x, y), as a shape that takes no input.
ShapePtr MakeCard(double x, double y, double w, double h, double radius, uint32_t fill = art::CARD);
// The corners of a flat hexagon (corners left and right) of edge `edge` centred on (cx, cy).
std::vector<Point> HexagonPoints(double cx, double cy, double edge);

// The text, cut at the end with an ellipsis where it would be wider than `width` in `style`.
std::string FitToWidth(const std::string& text, const TextStyle& style, double width);
// The longest start of the text (all of it if it can) that fits `width` with an ellipsis after
// it, cut between whole characters only (never inside a letter with its marks, a conjunct or a
// ligature), and the ellipsis; trailing spaces go. A cut right-to-left name shows the ellipsis
// at its left end.
std::string CutWithEllipsis(const std::string& text, const TextStyle& style, double width);

// A pill button centred on its origin with a lower-case label, cut to fit; frame 1 normal, 2 pressed.
// `accent` fills it with the red accent and writes the label in white.
ButtonPtr MakeWideButton(const std::string& name, const std::string& label, bool accent, double x, double y,
                         double width = 200, double height = 44);

// A round button of radius r centred on its origin, with a soft shadow and an icon drawn by
// `icon` around the origin; frame 1 normal, 2 pressed.
ButtonPtr MakeRoundButton(const std::string& name, double r, std::function<void(Canvas&)> icon);
// Icons for round buttons: back (a chevron pointing left) and close (a cross).
void DrawBackIcon(Canvas& canvas);
void DrawCloseIcon(Canvas& canvas);

}  // namespace tirvo
