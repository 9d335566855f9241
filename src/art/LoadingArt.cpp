// The loading picture: the ground, a small impossible stair of blocks with the red cube, the name.
#include "art/LoadingArt.h"

#include <cmath>
#include <vector>

#include "platform/Shape.h"

namespace tirvo {
namespace {

constexpr double VIEW_W = 320, VIEW_H = 568;
constexpr uint32_t GROUND = 0xFFE0DFDF;
constexpr uint32_t TOP = 0xFF999999, LEFT = 0xFF494949, RIGHT = 0xFF666666;
constexpr uint32_t RED_TOP = 0xFFE8483E, RED_LEFT = 0xFF8E2A24, RED_RIGHT = 0xFFB8362F;
constexpr uint32_t INK = 0xFF555555, SOFT_INK = 0xFF8A8A8A;

// One isometric cube of edge s whose top face's centre is at (cx, cy).
void IsoCube(Canvas& c, double cx, double cy, double s, uint32_t top, uint32_t left, uint32_t right) {
  const double hx = s * std::cos(M_PI / 6), hy = s * 0.5;
  c.FillPolygon({{cx, cy - hy}, {cx + hx, cy}, {cx, cy + hy}, {cx - hx, cy}}, top);
  c.FillPolygon({{cx - hx, cy}, {cx, cy + hy}, {cx, cy + hy + s}, {cx - hx, cy + s}}, left);
  c.FillPolygon({{cx + hx, cy}, {cx, cy + hy}, {cx, cy + hy + s}, {cx + hx, cy + s}}, right);
}

void DrawLoading(Canvas& c) {
  c.Rectangle(0, 0, VIEW_W, VIEW_H);
  c.Fill(GROUND);
  // A soft glow behind the mark keeps the flat ground from looking empty.
  c.Circle(160, 250, 120);
  c.FillRadialGradient(160, 250, 0, 120, {{0, 0x40FFFFFF}, {1, 0x00FFFFFF}});

  // Blocks climbing up and to the right, back to front; the last looks like it sits under the first.
  const double s = 22, hx = s * std::cos(M_PI / 6), hy = s * 0.5;
  const std::vector<Point> steps = {{160 - 2 * hx, 250 - hy}, {160 - hx, 250 - 2 * hy}, {160, 250 - 3 * hy},
                                    {160 + hx, 250 - 2 * hy}, {160 + 2 * hx, 250 - hy}, {160 + hx, 250}, {160, 250 + hy}};
  for (const Point& p : steps) IsoCube(c, p.x, p.y, s, TOP, LEFT, RIGHT);
  const Point& peak = steps[2];
  IsoCube(c, peak.x, peak.y - s * 0.55, s * 0.5, RED_TOP, RED_LEFT, RED_RIGHT);

  TextStyle title;
  title.size = 34;
  title.colour = INK;
  title.align = TextAlign::Centre;
  c.Text("tirvo", 160, 352, title);
  TextStyle line;
  line.size = 12;
  line.colour = SOFT_INK;
  line.align = TextAlign::Centre;
  c.Text("loading", 160, 380, line);
}

}  // namespace

ContainerPtr MakeLoadingArt() {
  auto root = std::make_shared<Container>();
  root->SetName("loadingMc");
  auto picture = std::make_shared<Shape>(DrawLoading, Rect{0, 0, VIEW_W, VIEW_H});
  picture->SetName("loadingPicture");
  root->AddChild(picture);
  return root;
}

}  // namespace tirvo
