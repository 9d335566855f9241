// The loading picture: the ground, a small impossible stair of blocks with the red cube, the name.
#include "art/LoadingArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/UiStyle.h"
#include "platform/Shape.h"
#include "platform/ViewSize.h"

namespace tirvo {
namespace {

constexpr double VIEW_W = APP_VIEW_W, VIEW_H = APP_VIEW_H;
constexpr uint32_t GROUND = 0xFFE0DFDF;
constexpr uint32_t TOP = 0xFF999999, LEFT = 0xFF494949, RIGHT = 0xFF666666;
constexpr uint32_t RED_TOP = 0xFFE8483E, RED_LEFT = 0xFF8E2A24, RED_RIGHT = 0xFFB8362F;
constexpr uint32_t EDGE = 0xFF2E2E2E;
constexpr uint32_t INK = art::INK, SOFT_INK = art::GROUND_SOFT_INK;
constexpr double MARK_EDGE = 17;
constexpr int MARK_ARM = 4;           // blocks from one corner of the loop to the next
constexpr double MARK_CENTRE_Y = 236;

// One isometric cube of edge s whose top face's centre is at (cx, cy).
void IsoCube(Canvas& c, double cx, double cy, double s, uint32_t top, uint32_t left, uint32_t right) {
  const double hx = s * std::cos(M_PI / 6), hy = s * 0.5;
  c.FillPolygon({{cx, cy - hy}, {cx + hx, cy}, {cx, cy + hy}, {cx - hx, cy}}, top);
  c.FillPolygon({{cx - hx, cy}, {cx, cy + hy}, {cx, cy + hy + s}, {cx - hx, cy + s}}, left);
  c.FillPolygon({{cx + hx, cy}, {cx, cy + hy}, {cx, cy + hy + s}, {cx + hx, cy + s}}, right);
  // Thin dark edges, as the game's own blocks have.
  c.Polygon({{cx, cy - hy}, {cx + hx, cy}, {cx + hx, cy + s}, {cx, cy + hy + s}, {cx - hx, cy + s}, {cx - hx, cy}});
  c.Stroke(EDGE, 0.6);
  c.MoveTo(cx - hx, cy);
  c.LineTo(cx, cy + hy);
  c.LineTo(cx + hx, cy);
  c.MoveTo(cx, cy + hy);
  c.LineTo(cx, cy + hy + s);
  c.Stroke(EDGE, 0.6);
}

// A block of the mark at grid place (x, y, z): x runs down-right, y down-left, z up.
Point Place(double x, double y, double z) {
  const double s = MARK_EDGE, hx = s * std::cos(M_PI / 6), hy = s * 0.5;
  // The loop spans MARK_ARM steps to the right of its first block; centre it on the view.
  return {160 - MARK_ARM * hx / 2 + (x - y) * hx, MARK_CENTRE_Y - s / 2 + (x + y) * hy - z * s};
}

void DrawLoading(Canvas& c) {
  c.Rectangle(0, 0, VIEW_W, VIEW_H);
  c.Fill(GROUND);
  // A soft glow behind the mark keeps the flat ground from looking empty.
  c.Circle(160, 238, 130);
  c.FillRadialGradient(160, 238, 0, 130, {{0, 0x48FFFFFF}, {1, 0x00FFFFFF}});

  // An impossible loop of blocks: down-right, up, then up-left back to where it began, which on
  // screen is the same place as the first block. Drawn far to near, so the last block covers the
  // first as if it were in front of it.
  struct Block {
    int x, y, z;
  };
  std::vector<Block> loop;
  for (int i = 0; i <= MARK_ARM; ++i) loop.push_back({i, 0, 0});
  for (int k = 1; k <= MARK_ARM; ++k) loop.push_back({MARK_ARM, 0, k});
  for (int j = 1; j < MARK_ARM; ++j) loop.push_back({MARK_ARM, j, MARK_ARM});
  std::stable_sort(loop.begin(), loop.end(),
                   [](const Block& a, const Block& b) { return a.x + a.y + a.z < b.x + b.y + b.z; });
  const double s = MARK_EDGE;
  for (const Block& b : loop) {
    const Point p = Place(b.x, b.y, b.z);
    IsoCube(c, p.x, p.y, s, TOP, LEFT, RIGHT);
  }
  // The red cube rests on the highest block.
  const Point peak = Place(MARK_ARM, 0, MARK_ARM);
  IsoCube(c, peak.x, peak.y - s * 0.75, s * 0.5, RED_TOP, RED_LEFT, RED_RIGHT);

  TextStyle title;
  title.size = 34;
  title.colour = INK;
  title.align = TextAlign::Centre;
  c.Text("tirvo", 160, 372, title);
  TextStyle line;
  line.size = 12;
  line.colour = SOFT_INK;
  line.align = TextAlign::Centre;
  c.Text("loading", 160, 400, line);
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
