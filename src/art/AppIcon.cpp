// The icon is the menu's emblem, so the launcher and the game's first screen look alike.
#include "art/AppIcon.h"

#include "art/MenuArt.h"

namespace tirvo {
namespace {

// The illusion cube's extent around its origin, in menu units.
constexpr double CUBE_LEFT = -56, CUBE_TOP = -66, CUBE_W = 112, CUBE_H = 126;
// The frame the menu rests on, with the red cube on the front beam.
constexpr int ICON_FRAME = 50;
constexpr uint32_t TILE_COLOUR = 0xFFE0DFDF;
constexpr double SVG_SIZE = 256;

}  // namespace

void DrawAppIcon(Canvas& canvas, double size) {
  // The tile leaves a margin as desktop icon themes do, and its corners are soft.
  const double margin = size * 0.04;
  canvas.RoundedRectangle(margin, margin, size - 2 * margin, size - 2 * margin, size * 0.18);
  canvas.Fill(TILE_COLOUR);
  const double scale = size * 0.78 / CUBE_H;
  canvas.Save();
  canvas.Transform(Matrix::Translate(size / 2, size / 2) * Matrix::Scale(scale, scale) *
                   Matrix::Translate(-(CUBE_LEFT + CUBE_W / 2), -(CUBE_TOP + CUBE_H / 2)));
  DrawIllusionCube(canvas, ICON_FRAME);
  canvas.Restore();
}

Picture RenderAppIcon(int size) {
  Picture icon(size, size);
  Canvas canvas(icon);
  DrawAppIcon(canvas, size);
  return icon;
}

std::string AppIconSvg() {
  return Canvas::RecordSvg(SVG_SIZE, SVG_SIZE, [](Canvas& canvas) { DrawAppIcon(canvas, SVG_SIZE); });
}

}  // namespace tirvo
