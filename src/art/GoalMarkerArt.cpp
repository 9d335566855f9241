// Goal marker: an amber ring and glow drawn flat on an isometric face, with expanding arrival rings.
#include "art/GoalMarkerArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

namespace tirvo {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double W = 30;  // block width the marker is drawn for
constexpr double HALF = GOAL_ART_SIZE / 2.0;

constexpr double ACCENT_R = 1.0, ACCENT_G = 0.62, ACCENT_B = 0.12;  // warm amber, clear on every grey face

constexpr double RING_RADIUS = 10.5;    // in pixels on the face; the face itself is 30 x 30
constexpr double RING_WIDTH = 3.6;
constexpr double GLOW_RADIUS = 15;
constexpr double CORE_RADIUS = 3.8;
constexpr double ARRIVAL_RADIUS = 28;  // how far the arrival rings spread before they fade
constexpr int SECOND_RING_DELAY = 7;

// Screen image of one pixel along F, R and U (the blocks' isometric steps divided by W).
struct Axis {
  double x, y;
};
const double S = std::sqrt(3.0) / 2.0;
const Axis STEP_F{-S, 0.5}, STEP_R{S, 0.5}, STEP_U{0, -1};

// Where the face lies for each variant: two axes spanning it and its normal.
struct FaceFrame {
  Axis a, b, normal;
};

bool FrameFor(int variant, FaceFrame& out) {
  switch (variant) {
    case GOAL_VARIANT_F: out = {STEP_R, STEP_U, STEP_F}; return true;
    case GOAL_VARIANT_U: out = {STEP_F, STEP_R, STEP_U}; return true;
    case GOAL_VARIANT_R: out = {STEP_F, STEP_U, STEP_R}; return true;
    default: return false;
  }
}

void Accent(cairo_t* cr, double alpha) { cairo_set_source_rgba(cr, ACCENT_R, ACCENT_G, ACCENT_B, alpha); }

void Ring(cairo_t* cr, double radius, double width, double alpha) {
  if (alpha <= 0 || radius <= 0) return;
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, radius, 0, 2 * PI);
  cairo_set_line_width(cr, width);
  Accent(cr, alpha);
  cairo_stroke(cr);
}

double EaseOut(double t) { return 1 - (1 - t) * (1 - t); }

// One expanding ring, `age` frames after it set off.
void ArrivalRing(cairo_t* cr, int age, int span) {
  if (age < 0 || age > span) return;
  const double t = age / double(span);
  const double radius = RING_RADIUS + (ARRIVAL_RADIUS - RING_RADIUS) * EaseOut(t);
  Ring(cr, radius, RING_WIDTH * (1.4 - 0.8 * t), 1 - t);
}

void DrawMarker(cairo_t* cr, const FaceFrame& face, int frame) {
  // The picture's centre is the resting cube's centre; the face is half a block width behind it.
  const double cx = HALF - face.normal.x * W / 2, cy = HALF - face.normal.y * W / 2;
  cairo_matrix_t onFace;
  cairo_matrix_init(&onFace, face.a.x, face.a.y, face.b.x, face.b.y, cx, cy);
  cairo_transform(cr, &onFace);

  // The glow swells once on arrival and settles back to rest by the last frame.
  const double pulse = frame == 0 ? 0 : std::sin(PI * frame / GOAL_ARRIVAL_FRAMES);
  const double glowRadius = GLOW_RADIUS * (1 + 0.25 * pulse);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, glowRadius);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, ACCENT_R, ACCENT_G, ACCENT_B, 0.30 + 0.30 * pulse);
  cairo_pattern_add_color_stop_rgba(glow, 0.55, ACCENT_R, ACCENT_G, ACCENT_B, 0.22 + 0.25 * pulse);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, ACCENT_R, ACCENT_G, ACCENT_B, 0.0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, 0, 0, glowRadius, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);

  Ring(cr, RING_RADIUS, RING_WIDTH, 1.0);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, RING_RADIUS, 0, 2 * PI);
  cairo_set_line_width(cr, 0.7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55 + 0.45 * pulse);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, CORE_RADIUS * (1 + 0.4 * pulse), 0, 2 * PI);
  Accent(cr, 1.0);
  cairo_fill(cr);

  if (frame > 0) {
    const int span = GOAL_ARRIVAL_FRAMES - SECOND_RING_DELAY;
    ArrivalRing(cr, frame, span);
    ArrivalRing(cr, frame - SECOND_RING_DELAY, span);
  }
}

}  // namespace

Picture DrawGoalMarker(int variant, int frame) {
  Picture picture(GOAL_ART_SIZE, GOAL_ART_SIZE);
  FaceFrame face;
  if (!FrameFor(variant, face)) return picture;
  {
    Canvas canvas(picture);
    DrawMarker(canvas.Context(), face, std::clamp(frame, 0, GOAL_ARRIVAL_FRAMES));
  }
  return picture;
}

}  // namespace tirvo
