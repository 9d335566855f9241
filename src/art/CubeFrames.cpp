// Rolling-cube frames: a unit cube turned a quarter about an edge, projected on the blocks' iso steps.
#include "art/CubeFrames.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace tirvo {

namespace {

constexpr double PI = 3.14159265358979323846;

// 3-D vectors in block widths along the F, R and U axes (B, L, D are their negatives).
struct Vec3 {
  double f = 0, r = 0, u = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.f + b.f, a.r + b.r, a.u + b.u}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.f - b.f, a.r - b.r, a.u - b.u}; }
Vec3 operator*(double k, Vec3 a) { return {k * a.f, k * a.r, k * a.u}; }
double Dot(Vec3 a, Vec3 b) { return a.f * b.f + a.r * b.r + a.u * b.u; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.r * b.u - a.u * b.r, a.u * b.f - a.f * b.u, a.f * b.r - a.r * b.f}; }

constexpr Vec3 AX_F{1, 0, 0}, AX_B{-1, 0, 0}, AX_R{0, 1, 0}, AX_L{0, -1, 0}, AX_U{0, 0, 1}, AX_D{0, 0, -1};

// The roll each sequence shows: move direction and the normal of the surface rolled on.
// Sequences 0..5 each serve two rolls on different hidden surfaces (same turn, different
// pivot edge), so they turn about the cube's centre: no single pivot suits both, and the
// blocks in front of a hidden surface cover the corners that dip into it.
struct Roll {
  Vec3 move;
  Vec3 plane;
  bool pivotOnEdge;
};
constexpr std::array<Roll, CUBE_SEQUENCES> ROLLS = {{
    {AX_U, AX_B, false},  // 0: turn about U x F
    {AX_D, AX_B, false},  // 1: F x U
    {AX_F, AX_L, false},  // 2: F x R
    {AX_B, AX_L, false},  // 3: R x F
    {AX_R, AX_D, false},  // 4: R x U
    {AX_L, AX_D, false},  // 5: U x R
    // 6..17: one roll each on the visible surfaces.
    {AX_F, AX_U, true},   {AX_B, AX_U, true},  {AX_D, AX_F, true},  {AX_U, AX_F, true},
    {AX_R, AX_F, true},   {AX_F, AX_R, true},  {AX_B, AX_R, true},  {AX_L, AX_F, true},
    {AX_L, AX_U, true},   {AX_R, AX_U, true},  {AX_U, AX_R, true},  {AX_D, AX_R, true},
}};

// Corner i has f, r, u = +-1/2 from bits 0, 1, 2; faces list corners in cyclic order.
struct FaceDef {
  Vec3 normal;
  std::array<int, 4> corners;
};
constexpr std::array<FaceDef, 6> FACES = {{
    {AX_F, {1, 3, 7, 5}},
    {AX_B, {0, 4, 6, 2}},
    {AX_R, {2, 6, 7, 3}},
    {AX_L, {0, 1, 5, 4}},
    {AX_U, {4, 5, 7, 6}},
    {AX_D, {0, 2, 3, 1}},
}};

constexpr double CENTRE = CUBE_ART_SIZE / 2.0;

// Screen position of a point given in block widths from the picture centre (y down).
Point Project(Vec3 p) {
  const double s = CUBE_ART_W * std::sqrt(3.0) / 2.0;
  return {CENTRE + s * (p.r - p.f), CENTRE + CUBE_ART_W * ((p.f + p.r) / 2.0 - p.u)};
}

// Rotation by angle about unit axis k (Rodrigues).
Vec3 Rotate(Vec3 v, Vec3 k, double c, double s) {
  return c * v + s * Cross(k, v) + ((1 - c) * Dot(k, v)) * k;
}

// Light as on the blocks: top lightest, R-facing middle, F-facing darkest. Linear in the normal,
// so a turning face changes shade smoothly.
double Brightness(Vec3 n) {
  const double b = 0.40 + 0.08 * n.f + 0.27 * n.r + 0.60 * n.u;
  return std::clamp(b, 0.05, 1.0);
}

constexpr double RED_R = 232, RED_G = 72, RED_B = 62;  // lit top face of the player cube
constexpr uint32_t OUTLINE = 0xFF2A100E;
constexpr double OUTLINE_W = 1.0;
constexpr uint32_t INNER_EDGE = 0x59FFFFFF;  // soft light edges between faces, as on the blocks
constexpr double INNER_EDGE_W = 0.8;

struct FaceShape {
  std::array<Point, 4> corners;
  double red = 0, green = 0, blue = 0;  // 0..1
  double depth = 0;
};

struct FrameShape {
  std::array<Point, 8> corners;
  std::array<FaceShape, 3> faces;  // a cube never shows more than three faces
  int faceCount = 0;
  std::array<std::array<Point, 2>, 3> innerEdges;  // edges between two shown faces
  int innerEdgeCount = 0;
  std::array<Point, 8> hull;
  int hullCount = 0;
};

int Cross2(Point o, Point a, Point b) {
  const double z = (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  return z > 1e-9 ? 1 : z < -1e-9 ? -1 : 0;
}

// Convex hull of the projected corners: the cube's silhouette.
int Hull(std::array<Point, 8> pts, std::array<Point, 8>& out) {
  std::sort(pts.begin(), pts.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::array<Point, 16> h{};
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && Cross2(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross2(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  const int n = std::min(k - 1, 8);
  for (int i = 0; i < n; ++i) out[i] = h[i];
  return n;
}

FrameShape BuildFrame(int sequence, int step) {
  const Roll& roll = ROLLS[sequence];
  const double t = (step + 1) / double(CUBE_FRAMES_PER_SEQUENCE);  // the holder's share of the move
  const double angle = t * PI / 2;
  const double c = std::cos(angle), s = std::sin(angle);
  // Turning about P x M carries the side facing P toward the move: P goes to P cos + M sin.
  const Vec3 axis = Cross(roll.plane, roll.move);

  // The holder carries the centre straight along the move; the picture adds the rest of the arc.
  Vec3 offset;
  if (roll.pivotOnEdge) {
    const Vec3 pivot = 0.5 * (roll.move - roll.plane);
    offset = pivot + Rotate(Vec3{} - pivot, axis, c, s) - t * roll.move;
  }

  std::array<Point, 8> projected{};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? 0.5 : -0.5, (i & 2) ? 0.5 : -0.5, (i & 4) ? 0.5 : -0.5};
    projected[i] = Project(offset + Rotate(corner, axis, c, s));
  }
  // Corners that meet on screen must compare equal for the silhouette; snap off rounding noise.
  std::array<Point, 8> snapped = projected;
  for (Point& p : snapped) p = {std::round(p.x * 1e6) / 1e6, std::round(p.y * 1e6) / 1e6};

  FrameShape frame;
  frame.corners = projected;
  const Vec3 toViewer{1, 1, 1};
  std::array<const FaceDef*, 3> shown{};
  for (const FaceDef& def : FACES) {
    const Vec3 n = Rotate(def.normal, axis, c, s);
    if (Dot(n, toViewer) <= 1e-9 || frame.faceCount == 3) continue;
    shown[frame.faceCount] = &def;
    FaceShape& face = frame.faces[frame.faceCount++];
    for (int k = 0; k < 4; ++k) face.corners[k] = projected[def.corners[k]];
    const double b = Brightness(n);
    face.red = b * RED_R / 255.0;
    face.green = b * RED_G / 255.0;
    face.blue = b * RED_B / 255.0;
    face.depth = Dot(offset + 0.5 * n, toViewer);
  }
  for (int i = 0; i < frame.faceCount; ++i)
    for (int j = i + 1; j < frame.faceCount; ++j) {
      std::array<Point, 2> edge{};
      int common = 0;
      for (int a : shown[i]->corners)
        for (int b : shown[j]->corners)
          if (a == b && common < 2) edge[common++] = projected[a];
      if (common == 2) frame.innerEdges[frame.innerEdgeCount++] = edge;
    }
  // Painter's order, far faces first (three at most: a plain insertion sort).
  for (int i = 1; i < frame.faceCount; ++i)
    for (int j = i; j > 0 && frame.faces[j].depth < frame.faces[j - 1].depth; --j)
      std::swap(frame.faces[j], frame.faces[j - 1]);
  frame.hullCount = Hull(snapped, frame.hull);
  return frame;
}

const std::array<FrameShape, CUBE_FRAME_COUNT>& Frames() {
  static const std::array<FrameShape, CUBE_FRAME_COUNT> frames = [] {
    std::array<FrameShape, CUBE_FRAME_COUNT> all{};
    for (int i = 0; i < CUBE_FRAME_COUNT; ++i)
      all[i] = BuildFrame(i / CUBE_FRAMES_PER_SEQUENCE, i % CUBE_FRAMES_PER_SEQUENCE);
    return all;
  }();
  return frames;
}

void SetColour(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

void PolygonPath(cairo_t* cr, const Point* pts, int n) {
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

void DrawShape(cairo_t* cr, const FrameShape& frame) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < frame.faceCount; ++i) {
    const FaceShape& face = frame.faces[i];
    PolygonPath(cr, face.corners.data(), 4);
    cairo_set_source_rgb(cr, face.red, face.green, face.blue);
    cairo_fill(cr);
  }
  // Inner edges and silhouette as two strokes: stroking whole faces costs twice as much.
  for (int i = 0; i < frame.innerEdgeCount; ++i) {
    cairo_move_to(cr, frame.innerEdges[i][0].x, frame.innerEdges[i][0].y);
    cairo_line_to(cr, frame.innerEdges[i][1].x, frame.innerEdges[i][1].y);
  }
  cairo_set_line_width(cr, INNER_EDGE_W);
  SetColour(cr, INNER_EDGE);
  cairo_stroke(cr);
  if (frame.hullCount >= 3) {
    PolygonPath(cr, frame.hull.data(), frame.hullCount);
    cairo_set_line_width(cr, OUTLINE_W);
    SetColour(cr, OUTLINE);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void DrawCubeFrame(Canvas& canvas, int frame) {
  if (frame < 1 || frame > CUBE_FRAME_COUNT) return;
  DrawShape(canvas.Context(), Frames()[frame - 1]);
}

std::array<Point, 8> CubeFrameCorners(int frame) {
  if (frame < 1 || frame > CUBE_FRAME_COUNT) frame = CUBE_RESTING_FRAME;
  return Frames()[frame - 1].corners;
}

std::vector<PicturePtr> WriteCube() {
  const auto& frames = Frames();
  std::vector<PicturePtr> pictures;
  pictures.reserve(BLOCK_WIDTHS.size() * CUBE_FRAME_COUNT);
  for (int w : BLOCK_WIDTHS) {
    const double scale = w / double(CUBE_ART_W);
    for (int f = 0; f < CUBE_FRAME_COUNT; ++f) {
      auto picture = std::make_shared<Picture>(3 * w, 3 * w);
      {
        Canvas canvas(*picture);
        cairo_t* cr = canvas.Context();
        cairo_scale(cr, scale, scale);
        DrawShape(cr, frames[f]);
      }
      pictures.push_back(std::move(picture));
    }
  }
  return pictures;
}

}  // namespace tirvo
