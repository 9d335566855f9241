// Soft panels and pill buttons in the menus' one style.
#include "art/UiStyle.h"

#include <cmath>

#include <cairo.h>

namespace tirvo {

// Paints the menus' shared pieces and builds the controls that use them. The drawing helpers paint
// straight onto a canvas, while the button and card builders return objects whose callbacks run
// those helpers later, from values copied in when the object was built. DrawSoftPanel lies under
// the wide buttons and the cards alike. A wide button's label passes through FitToWidth once at
// creation, so drawing a frame never measures text. Both kinds of button use frame 2 for the
// pressed look and treat any other frame as normal.
void FillSeamless(Canvas& canvas, const std::vector<Point>& polygon, uint32_t colour) {
  canvas.Polygon(polygon);
  canvas.FillPreserve(colour);
  canvas.Stroke(colour, 0.6);
}

// The six outer corners lie at distance s from the centre, 60 degrees apart, so edges come out s
// long too. With s = 10 the top corner is 10 above the centre and the upper right one 8.66 across
// and 5 up. The three faces meet at c, the corner nearest the viewer.
void DrawIsoCube(Canvas& canvas, double cx, double cy, double s, uint32_t top, uint32_t left, uint32_t right) {
  constexpr double COS30 = 0.86602540378;
  const Point t{cx, cy - s}, ur{cx + s * COS30, cy - s / 2}, lr{cx + s * COS30, cy + s / 2}, b{cx, cy + s},
      ll{cx - s * COS30, cy + s / 2}, ul{cx - s * COS30, cy - s / 2}, c{cx, cy};
  FillSeamless(canvas, {t, ur, c, ul}, top);
  FillSeamless(canvas, {c, ur, lr, b}, right);
  FillSeamless(canvas, {c, b, ll, ul}, left);
}

void DrawSoftPanel(Canvas& canvas, double x, double y, double w, double h, double radius, uint32_t fill) {
  // Drawn from the widest and faintest to the narrowest. The first layer reaches 3.5 past the
  // sides, only 0.5 above (3.5 - 3.0) and 6.5 below, which makes the light seem to come from
  // above.
  static constexpr struct {
    double grow, drop;
    uint32_t colour;
  } SHADOW[] = {{3.5, 3.0, 0x08000000}, {2.0, 2.2, 0x0C000000}, {0.8, 1.4, 0x12000000}};
  // Each layer is only the rim outside the panel: the panel covers the rest, and big panels
  // would otherwise blend every shadow layer over their whole area on every redraw.
  cairo_set_fill_rule(canvas.Context(), CAIRO_FILL_RULE_EVEN_ODD);
  // Both rectangles go into one path: under the even-odd rule the area inside both counts twice
  // and stays empty, leaving the rim.
  for (const auto& s : SHADOW) {
    canvas.RoundedRectangle(x - s.grow, y - s.grow + s.drop, w + 2 * s.grow, h + 2 * s.grow, radius + s.grow);
    canvas.RoundedRectangle(x, y, w, h, radius);
    canvas.Fill(s.colour);
  }
  // The fill rule is state of the context, so without this reset later fills would keep even-odd
  // and lose the parts where their outlines overlap.
  cairo_set_fill_rule(canvas.Context(), CAIRO_FILL_RULE_WINDING);
  canvas.RoundedRectangle(x, y, w, h, radius);
  canvas.Fill(fill);
}

std::string FitToWidth(const std::string& text, const TextStyle& style, double width) {
  return Canvas::MeasureText(text, style) <= width ? text : CutWithEllipsis(text, style, width);
}

// Collects the permitted cut places, then searches them by halving. The result can still be wider
// than `width`: when no cut fits, lo stays 0 and the ellipsis comes back alone.
std::string CutWithEllipsis(const std::string& text, const TextStyle& style, double width) {
  static const std::string ELLIPSIS = "\u2026";
  // After a right-to-left letter the ellipsis is followed by a right-to-left mark, so it stands
  // where that part was cut (its left end) even inside a left-to-right line.
  static const std::string RIGHT_TO_LEFT_MARK = "\u200F";
  std::vector<CaretPlace> cuts;
  // Places that are not whole would split a character, so they never become candidates.
  for (const CaretPlace& place : Canvas::MeasureCarets(text, style))
    if (place.whole) cuts.push_back(place);
  // Spaces go before the ellipsis is added, so "ab cd" cut after its space gives "ab" and the
  // ellipsis with no gap.
  auto cut = [&](size_t k) {
    std::string start = text.substr(0, cuts[k].byte);
    while (!start.empty() && start.back() == ' ') start.pop_back();
    return start + ELLIPSIS + (cuts[k].afterRightToLeft ? RIGHT_TO_LEFT_MARK : "");
  };
  // Widths grow with the start: halve down to the longest that fits.
  size_t lo = 0, hi = cuts.size() - 1;  // the text's start is always a place
  while (lo < hi) {
    // Rounds up so that lo = mid always moves forward. With lo 3 and hi 4, rounding down would
    // give mid 3 again and the loop would never end.
    const size_t mid = (lo + hi + 1) / 2;
    // Measures the finished cut, ellipsis included, so the answer needs no further allowance.
    if (Canvas::MeasureText(cut(mid), style) <= width) lo = mid;
    else hi = mid - 1;
  }
  return cut(lo);
}

namespace {

constexpr double LABEL_MARGIN = 16;  // clear of the pill's rounded ends

TextStyle WideButtonLabelStyle(bool accent) {
  TextStyle style;
  style.size = 15;
  style.colour = accent ? 0xFFFFFFFF : art::INK;
  style.align = TextAlign::Centre;
  return style;
}

}  // namespace

// The margin is taken from both ends: the default width of 200 leaves 168 for the label.
ButtonPtr MakeWideButton(const std::string& name, const std::string& label, bool accent, double x, double y,
                         double width, double height) {
  auto button = std::make_shared<Button>(2);
  button->SetName(name);
  button->SetPosition(x, y);
  button->SetPressedFrame(2);
  const TextStyle style = WideButtonLabelStyle(accent);
  button->SetFrameDraw(
      [label = FitToWidth(label, style, width - 2 * LABEL_MARGIN), style, accent, width, height](
          Canvas& canvas, int frame) {
        const bool pressed = frame == 2;
        const uint32_t fill = accent ? (pressed ? art::BUTTON_RED_PRESSED : art::BUTTON_RED) : (pressed ? art::PRESSED : art::TILE);
        // A radius of half the height turns both ends into half circles.
        DrawSoftPanel(canvas, -width / 2, -height / 2, width, height, height / 2, fill);
        // The offset follows the text size, 5.4 below the centre at size 15, so the label stays
        // put if the size changes.
        canvas.Text(label, 0, style.size * 0.36, style);
      },
      {-width / 2 - 4, -height / 2 - 4, width + 8, height + 10});
  button->SetCached(true);
  return button;
}

ButtonPtr MakeRoundButton(const std::string& name, double r, std::function<void(Canvas&)> icon) {
  auto button = std::make_shared<Button>(2);
  button->SetName(name);
  button->SetPressedFrame(2);
  button->SetFrameDraw(
      [r, icon = std::move(icon)](Canvas& canvas, int frame) {
        // The shadow is the same disc 1.5 lower; the opaque face drawn next leaves only a crescent
        // at the bottom.
        canvas.Circle(0, 1.5, r);
        canvas.Fill(0x1C000000);
        canvas.Circle(0, 0, r);
        canvas.Fill(frame == 2 ? art::PRESSED : art::TILE);
        // Set before the icon runs, so an icon that strokes on this context gets round ends and
        // corners without asking for them.
        cairo_set_line_cap(canvas.Context(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(canvas.Context(), CAIRO_LINE_JOIN_ROUND);
        icon(canvas);
      },
      {-r - 2, -r - 2, 2 * r + 4, 2 * r + 6});
  button->SetCached(true);
  return button;
}

// One open path rather than two lines, so the tip at x = -4 is a proper join.
void DrawBackIcon(Canvas& canvas) {
  canvas.MoveTo(2.5, -6.5);
  canvas.LineTo(-4, 0);
  canvas.LineTo(2.5, 6.5);
  canvas.Stroke(art::INK, 2.4);
}

void DrawCloseIcon(Canvas& canvas) {
  canvas.Line(-5.5, -5.5, 5.5, 5.5, art::INK, 2.2);
  canvas.Line(-5.5, 5.5, 5.5, -5.5, art::INK, 2.2);
}

TextStyle MakeStyle(double size, uint32_t colour, TextAlign align, bool bold) {
  TextStyle s;
  s.size = size;
  s.colour = colour;
  s.align = align;
  s.bold = bold;
  return s;
}

TextFieldPtr MakeLabel(const std::string& name, const std::string& text, const TextStyle& style, double x, double y,
                       double width) {
  auto field = std::make_shared<TextField>(text, style, width);
  field->SetName(name);
  field->SetPosition(x, y);
  field->SetMouseEnabled(false);
  return field;
}

ShapePtr MakeCard(double x, double y, double w, double h, double radius, uint32_t fill) {
  // The bounds leave 6 at the sides and top and 10 below, more than the shadow's reach of 3.5 and
  // 6.5.
  auto card = std::make_shared<Shape>([=](Canvas& c) { DrawSoftPanel(c, x, y, w, h, radius, fill); },
                                      Rect{x - 6, y - 6, w + 12, h + 16});
  card->SetMouseEnabled(false);
  return card;
}

// Starts at the right corner and steps 60 degrees, which runs clockwise with y pointing down. For
// edge 10 the second corner is 5 right of the centre and 8.66 below it.
std::vector<Point> HexagonPoints(double cx, double cy, double edge) {
  std::vector<Point> points;
  for (int i = 0; i < 6; ++i) {
    const double a = i * 3.14159265358979323846 / 3;
    points.push_back({cx + edge * std::cos(a), cy + edge * std::sin(a)});
  }
  return points;
}

}  // namespace tirvo
