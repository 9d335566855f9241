// The level select artwork: hexagon tiles in the menus' style over the ground, a red highlight ring.
#include "art/LevelSelectArt.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "art/UiStyle.h"

namespace tirvo {
namespace {

// Builds two display trees and hands them back in structs whose pointers let the caller reach the
// parts it will drive. The level panel stacks a list of numbered hexagon buttons, a header and
// foot fade over it, then the total text and back button; the rate dialog puts three buttons over
// a veil. Shapes are given as draw callbacks, so the hexagon, padlock and number code runs when a
// shape or button frame is drawn, not while the tree is built. Child order matters throughout,
// since later children lie over earlier ones.
constexpr double PI = 3.14159265358979323846;
constexpr double APP_VIEW_W = 320;
constexpr double APP_VIEW_H = 568;
constexpr uint32_t GROUND_COLOUR = 0xFFE0DFDF;

// A flat-sided hexagon (points left and right) with slightly rounded corners.
void HexPath(Canvas& canvas, double cx, double cy, double r, double round = 4) {
  cairo_t* cr = canvas.Context();
  // Starts a fresh subpath so no line is drawn from a point left by earlier drawing.
  cairo_new_sub_path(cr);
  for (int i = 0; i < 6; ++i) {
    const double a0 = (60.0 * i) * PI / 180, a1 = (60.0 * (i + 1)) * PI / 180;
    const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
    const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    // Each side is cut short by `round` at both ends and the corners are bridged by a curve
    // through the true corner.
    const double len = std::hypot(x1 - x0, y1 - y0);
    // A regular hexagon's side equals r, so with r 31 and round 4 this is 4/31, about 0.13 of the
    // side. Keep round below r / 2, or the two cuts on a side cross.
    const double u = round / len;
    const double sx = x0 + (x1 - x0) * u, sy = y0 + (y1 - y0) * u;
    const double ex = x1 - (x1 - x0) * u, ey = y1 - (y1 - y0) * u;
    if (i == 0) cairo_move_to(cr, sx, sy);
    else cairo_line_to(cr, sx, sy);
    cairo_line_to(cr, ex, ey);
    // The corner after next gives the direction of the following side, where this corner's curve
    // must land. On the last pass i + 2 is 7, or 420 degrees, the same as 60, so the curve ends
    // where side 0 began and closing adds no visible segment.
    const double a2 = (60.0 * (i + 2)) * PI / 180;
    const double x2 = cx + r * std::cos(a2), y2 = cy + r * std::sin(a2);
    const double len2 = std::hypot(x2 - x1, y2 - y1);
    const double nx = x1 + (x2 - x1) * (round / len2), ny = y1 + (y2 - y1) * (round / len2);
    cairo_curve_to(cr, x1, y1, x1, y1, nx, ny);
  }
  cairo_close_path(cr);
}

void DrawPadlock(Canvas& canvas, double cx, double cy, uint32_t colour) {
  cairo_t* cr = canvas.Context();
  canvas.RoundedRectangle(cx - 7.5, cy - 2, 15, 11, 2.5);
  canvas.Fill(colour);
  // Clears the path first, because cairo_arc would otherwise join its start to the current point
  // with a line.
  cairo_new_path(cr);
  // With y pointing down, PI to 2 PI runs over the top, left to right. The right leg continues
  // from the arc's end and the left leg is a separate subpath; both stop at cy - 1, one unit
  // inside the body, so no gap shows.
  cairo_arc(cr, cx, cy - 3, 4.8, PI, 2 * PI);
  cairo_line_to(cr, cx + 4.8, cy - 1);
  cairo_move_to(cr, cx - 4.8, cy - 1);
  cairo_line_to(cr, cx - 4.8, cy - 3);
  canvas.Stroke(colour, 2.2);
}

// Paints a button frame, where the frame number is also the level number to print: look 7 shows
// "7". Looks from LEVEL_LOCKED_LOOK up take the early return, giving a slightly smaller,
// shadowless hexagon with a padlock and no number.
void DrawLevelLook(Canvas& canvas, int look) {
  constexpr double R = LEVEL_BUTTON_R;
  if (look >= LEVEL_LOCKED_LOOK) {
    HexPath(canvas, 0, 0, R - 2);
    canvas.Fill(art::WELL);
    DrawPadlock(canvas, 0, 0, 0xFFB9B8B8);
    return;
  }
  // Soft shadow, as the menus' panels have.
  static constexpr struct {
    double grow, drop;
    uint32_t colour;
  } SHADOW[] = {{3.0, 3.0, 0x08000000}, {1.8, 2.2, 0x0C000000}, {0.7, 1.4, 0x12000000}};
  // The translucent layers overlap, so the shadow is darkest near the tile and thins outward.
  // Rounding grows with the radius to keep the outlines alike.
  for (const auto& s : SHADOW) {
    HexPath(canvas, 0, s.drop, R + s.grow, 4 + s.grow);
    canvas.Fill(s.colour);
  }
  HexPath(canvas, 0, 0, R);
  canvas.Fill(art::TILE);
  TextStyle style;
  style.size = 19;
  style.colour = art::INK;
  style.align = TextAlign::Centre;
  canvas.Text(std::to_string(look), 0, 7, style);
}

// Gives the button one frame per level plus the locked one, so unlocking means going to frame
// `level` and enabling it. The draw bounds reach 35 sideways and 37 down, enough for the widest
// shadow layer, which has radius 34 and is dropped by 3.
ButtonPtr MakeLevelButton(int level) {
  auto button = std::make_shared<Button>(LEVEL_LOCKED_LOOK);
  button->SetName("lvlBtn_" + std::to_string(level));
  const Point c = LevelButtonCentre(level);
  button->SetPosition(c.x, c.y);
  button->SetFrameDraw(
      [](Canvas& canvas, int frame) { DrawLevelLook(canvas, frame); },
      {-LEVEL_BUTTON_R - 4, -LEVEL_BUTTON_R - 4, 2 * LEVEL_BUTTON_R + 8, 2 * LEVEL_BUTTON_R + 10});
  button->GotoAndStop(LEVEL_LOCKED_LOOK);
  button->SetEnabled(false);
  return button;
}

ButtonPtr MakeBackButton(const std::string& name, double x, double y) {
  auto button = MakeRoundButton(name, 19, DrawBackIcon);
  button->SetPosition(x, y);
  return button;
}

}  // namespace

// Level 5 has i = 4, so column 1 and row 1, giving (160, 132). The second modulo keeps the column
// index in 0..2 even for a level below 1, where C++'s % gives a negative remainder.
Point LevelButtonCentre(int level) {
  const int i = level - 1;
  return {LEVEL_COLUMN_X[((i % LEVEL_COLUMNS) + LEVEL_COLUMNS) % LEVEL_COLUMNS],
          LEVEL_FIRST_ROW_Y + LEVEL_ROW_H * (i / LEVEL_COLUMNS)};
}

LevelSelectArt MakeLevelSelectArt() {
  LevelSelectArt art;
  art.levelMenu = std::make_shared<Container>();
  art.levelMenu->SetName("levelMenu");
  art.levelMenu->SetX(LEVEL_MENU_AUTHORED_X);

  art.modeList = std::make_shared<Container>();
  art.modeList->SetName("modeList");
  art.fakeBg = std::make_shared<Shape>(
      [](Canvas& canvas) {
        // Both hexagons are larger than the button's, at radius 38 and 35 against 31, so a rim
        // shows around the button lying on top.
        HexPath(canvas, 0, 0, LEVEL_BUTTON_R + 7, 7);
        canvas.Fill(0x2EE8483E);
        HexPath(canvas, 0, 0, LEVEL_BUTTON_R + 4, 6);
        canvas.Stroke(art::RED, 2.5);
      },
      Rect{-LEVEL_BUTTON_R - 9, -LEVEL_BUTTON_R - 9, 2 * LEVEL_BUTTON_R + 18, 2 * LEVEL_BUTTON_R + 18});
  art.fakeBg->SetName("fakeBg");
  art.fakeBg->SetMouseEnabled(false);
  const Point first = LevelButtonCentre(1);
  art.fakeBg->SetPosition(first.x, first.y);
  // Added before the buttons so that it stays beneath them wherever it is moved.
  art.modeList->AddChild(art.fakeBg);
  // Counts from 1 so the array index equals the level number; lvlBtn[0] stays null.
  for (int n = 1; n <= LEVEL_BUTTON_COUNT; ++n) {
    art.lvlBtn[n] = MakeLevelButton(n);
    art.modeList->AddChild(art.lvlBtn[n]);
  }
  art.levelMenu->AddChild(art.modeList);

  // The header the list slides under, with a soft edge; a fade at the foot of the screen.
  auto header = std::make_shared<Shape>(
      [](Canvas& canvas) {
        canvas.Rectangle(0, 0, APP_VIEW_W, LEVEL_HEADER_H);
        canvas.Fill(GROUND_COLOUR);
        canvas.Rectangle(0, LEVEL_HEADER_H, APP_VIEW_W, 14);
        // The mask keeps the ground's red, green and blue and drops only alpha, so the edge fades
        // without a tint.
        canvas.FillLinearGradient(0, LEVEL_HEADER_H, 0, LEVEL_HEADER_H + 14,
                                  {{0, GROUND_COLOUR}, {1, GROUND_COLOUR & 0x00FFFFFF}});
        TextStyle title;
        title.size = 24;
        title.colour = art::INK;
        title.align = TextAlign::Centre;
        canvas.Text("levels", APP_VIEW_W / 2.0, 62, title);
        canvas.Line(APP_VIEW_W / 2.0 - 18, 96, APP_VIEW_W / 2.0 + 18, 96, 0x33555555, 1);
      },
      Rect{0, 0, APP_VIEW_W, LEVEL_HEADER_H + 14});
  header->SetName("levelHeader");
  art.levelMenu->AddChild(header);
  auto foot = std::make_shared<Shape>(
      [](Canvas& canvas) {
        canvas.Rectangle(0, 0, APP_VIEW_W, 22);
        canvas.FillLinearGradient(0, 0, 0, 22, {{0, GROUND_COLOUR & 0x00FFFFFF}, {1, GROUND_COLOUR}});
      },
      Rect{0, 0, APP_VIEW_W, 22});
  foot->SetY(APP_VIEW_H - 22);
  // Lets taps through to the level buttons showing under the fade.
  foot->SetMouseEnabled(false);
  art.levelMenu->AddChild(foot);

  TextStyle total;
  total.size = 13;
  total.colour = art::SOFT_INK;
  total.align = TextAlign::Centre;
  // The field is as wide as the view and starts at x 0, so centred text lands on the screen's
  // middle.
  art.totalTxt = std::make_shared<TextField>("", total, APP_VIEW_W);
  art.totalTxt->SetName("totalTxt");
  art.totalTxt->SetY(72);
  art.totalTxt->SetMouseEnabled(false);
  art.levelMenu->AddChild(art.totalTxt);

  art.quitBtn2 = MakeBackButton("quitBtn2", 36, 56);
  art.levelMenu->AddChild(art.quitBtn2);
  return art;
}

RateDialogArt MakeRateDialog() {
  RateDialogArt art;
  art.dialog = std::make_shared<Container>();
  art.dialog->SetName("rateDialog");
  art.dialog->SetPosition(APP_VIEW_W / 2.0, APP_VIEW_H / 2.0);
  // These must stay constexpr: the veil's lambda captures nothing and can read them only as
  // constants.
  constexpr double W = 264, H = 254;
  // The veil takes every tap that misses the three buttons.
  auto veil = std::make_shared<Shape>(
      [](Canvas& canvas) {
        // Twice the view's size around the dialog's centre, so the veil still covers the screen if
        // the dialog shifts by up to half a view.
        canvas.Rectangle(-APP_VIEW_W, -APP_VIEW_H, 2 * APP_VIEW_W, 2 * APP_VIEW_H);
        canvas.Fill(art::VEIL);
        DrawSoftPanel(canvas, -W / 2, -H / 2, W, H, 18, art::CARD);
        TextStyle head;
        head.size = 19;
        head.colour = art::INK;
        head.align = TextAlign::Centre;
        canvas.Text("enjoying tirvo?", 0, -H / 2 + 42, head);
        TextStyle body = head;
        body.size = 12.5;
        body.colour = art::SOFT_INK;
        canvas.Text("a few words in the store", 0, -H / 2 + 66, body);
        canvas.Text("help the game find players", 0, -H / 2 + 84, body);
      },
      Rect{-APP_VIEW_W, -APP_VIEW_H, 2 * APP_VIEW_W, 2 * APP_VIEW_H});
  veil->SetName("rateVeil");
  art.dialog->AddChild(veil);
  // The buttons follow the veil in child order, so they sit above it. Their y values come out at
  // -1, 47 and 95, measured from the panel's centre.
  art.yesBtn = MakeWideButton("yesBtn", "rate it now", true, 0, -H / 2 + 126, 200, 40);
  art.maybeBtn = MakeWideButton("maybeBtn", "maybe later", false, 0, -H / 2 + 174, 200, 40);
  art.noBtn = MakeWideButton("noBtn", "no, thanks", false, 0, -H / 2 + 222, 200, 40);
  art.dialog->AddChild(art.yesBtn);
  art.dialog->AddChild(art.maybeBtn);
  art.dialog->AddChild(art.noBtn);
  return art;
}

}  // namespace tirvo
