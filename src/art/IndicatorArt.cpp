// Direction indicator arrows on soft discs, their places around the play area, and the banner.
#include "art/IndicatorArt.h"

#include <cairo.h>

#include <cmath>

namespace tirvo {

namespace {


constexpr double DISC_RADIUS = 15;
// An arrow with a short shaft: a bare chevron turned to 30 degrees reads as a corner.
constexpr double ARROW_TIP = 6.5;
constexpr double ARROW_TAIL = -6.5;
constexpr double ARROW_HEAD = 5.0;  // length of the head's arms along and across the shaft
constexpr double CHEVRON_LINE = 2.6;

// The built-in structures between them fill the view from y 113 to 560 and from x 20 to 318,
// leaving free only a band along the top and the corners the isometric bars never reach. The
// indicators sit there, each on its own direction's side: L, U, B above; F, D, R below.
constexpr double PLAY_CENTRE_X = 160;
constexpr double PLAY_CENTRE_Y = 325;
constexpr Point POSITION[7] = {{PLAY_CENTRE_X, PLAY_CENTRE_Y}, {44, 88},   {160, 120}, {276, 88},
                               {294, 546},                     {100, 546}, {36, 520}};

constexpr uint32_t INK = 0xFF555555;
constexpr uint32_t PANEL = 0xEBFFFFFF;
constexpr uint32_t SHADOW = 0x1F000000;

bool ValidIndicator(int k) { return k >= 1 && k <= 6; }

int PixelsFor(double units, double pixelScale) {
  if (!(pixelScale > 0) || !std::isfinite(pixelScale)) return 0;
  const double px = std::ceil(units * pixelScale);
  return px > 4096 ? 4096 : int(px);
}

}  // namespace

Picture DrawIndicator(int k, double pixelScale) {
  if (!ValidIndicator(k)) return Picture();
  const int side = PixelsFor(INDICATOR_ART_SIZE, pixelScale);
  Picture picture(side, side);
  if (side == 0) return picture;
  {
    Canvas canvas(picture);
    canvas.Transform(Matrix::Scale(pixelScale, pixelScale) *
                     Matrix::Translate(INDICATOR_ART_SIZE / 2.0, INDICATOR_ART_SIZE / 2.0));
    canvas.Circle(0, 1, DISC_RADIUS);
    canvas.Fill(SHADOW);
    canvas.Circle(0, 0, DISC_RADIUS);
    canvas.Fill(0x99FFFFFF);
    canvas.Transform(Matrix::Rotate(INDICATOR_ANGLE[k]));
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    canvas.MoveTo(ARROW_TAIL, 0);
    canvas.LineTo(ARROW_TIP, 0);
    canvas.MoveTo(ARROW_TIP - ARROW_HEAD, -ARROW_HEAD);
    canvas.LineTo(ARROW_TIP, 0);
    canvas.LineTo(ARROW_TIP - ARROW_HEAD, ARROW_HEAD);
    canvas.Stroke(INK, CHEVRON_LINE);
  }
  return picture;
}

Point IndicatorPosition(int k) { return POSITION[ValidIndicator(k) ? k : 0]; }

Picture DrawSolvedBanner(double pixelScale) {
  const int w = PixelsFor(SOLVED_BANNER_W, pixelScale), h = PixelsFor(SOLVED_BANNER_H, pixelScale);
  Picture picture(w, h);
  if (w == 0 || h == 0) return picture;
  {
    Canvas canvas(picture);
    canvas.Transform(Matrix::Scale(pixelScale, pixelScale));
    const double inset = 3, radius = (SOLVED_BANNER_H - 2 * inset) / 2;
    canvas.RoundedRectangle(inset, inset + 1.5, SOLVED_BANNER_W - 2 * inset, SOLVED_BANNER_H - 2 * inset, radius);
    canvas.Fill(SHADOW);
    canvas.RoundedRectangle(inset, inset, SOLVED_BANNER_W - 2 * inset, SOLVED_BANNER_H - 2 * inset, radius);
    canvas.Fill(PANEL);
    TextStyle style;
    style.size = 22;
    style.colour = INK;
    style.align = TextAlign::Centre;
    canvas.Text("solved", SOLVED_BANNER_W / 2.0, SOLVED_BANNER_H / 2.0 + style.size * 0.33, style);
  }
  return picture;
}

}  // namespace tirvo
