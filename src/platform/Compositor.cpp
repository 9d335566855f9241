// Compositor: damage tracking over the display tree, and drawing it with cairo.
#include "platform/Compositor.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/Container.h"

namespace tirvo {

namespace {

// Antialiased edges and smoothed pictures reach a little past their exact bounds.
constexpr int DAMAGE_MARGIN = 2;

IntRect ToPixels(const Rect& r, double scale, int width, int height) {
  if (r.Empty()) return {};
  const double x0 = std::floor(r.x * scale) - DAMAGE_MARGIN, y0 = std::floor(r.y * scale) - DAMAGE_MARGIN;
  const double x1 = std::ceil((r.x + r.width) * scale) + DAMAGE_MARGIN;
  const double y1 = std::ceil((r.y + r.height) * scale) + DAMAGE_MARGIN;
  const int ix0 = int(std::clamp(x0, 0.0, double(width))), iy0 = int(std::clamp(y0, 0.0, double(height)));
  const int ix1 = int(std::clamp(x1, 0.0, double(width))), iy1 = int(std::clamp(y1, 0.0, double(height)));
  if (ix1 <= ix0 || iy1 <= iy0) return {};
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// What a subtree drawn through m can touch, in target pixels: its content and its visible
// descendants', each blur spreading it as DrawBlurred does.
Rect InkBounds(const DisplayObject& o, const Matrix& m) {
  Rect b = o.ContentBounds().Transformed(m);
  if (const auto* c = dynamic_cast<const Container*>(&o))
    for (const DisplayObjectPtr& child : c->Children())
      if (child->Visible()) b = b.Union(InkBounds(*child, m * child->LocalMatrix()));
  const BlurFilter& blur = o.Blur();
  if (blur.Active() && !b.Empty()) {
    const double ex = std::ceil(blur.x * std::hypot(m.a, m.b) * blur.quality) + 1;
    const double ey = std::ceil(blur.y * std::hypot(m.c, m.d) * blur.quality) + 1;
    b = {b.x - ex, b.y - ey, b.width + 2 * ex, b.height + 2 * ey};
  }
  return b;
}

void SetGround(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

}  // namespace

Rect Compositor::Track(DisplayObject& o, const Matrix& toRoot, bool forced, bool hidden, Point spread,
                       double pixelScale, std::vector<Rect>& damage) {
  auto grow = [](const Rect& r, double ex, double ey) {
    return r.Empty() ? r : Rect{r.x - ex, r.y - ey, r.width + 2 * ex, r.height + 2 * ey};
  };
  const bool changed = o.TakeContentChange();
  const bool self = forced || o.m_Dirty || changed;
  o.m_Dirty = false;
  hidden = hidden || !o.m_Visible;
  // The blur spreads each pass's radius outward, over this object and for what lies inside it.
  // Radii are in the object's own units, so they scale with it; the blur rounds them to whole
  // pixels, up to half a pixel more per pass.
  const double half = 0.5 / pixelScale;
  const double ex = o.m_Blur.Active() ? (o.m_Blur.x * std::hypot(toRoot.a, toRoot.b) + half) * o.m_Blur.quality : 0;
  const double ey = o.m_Blur.Active() ? (o.m_Blur.y * std::hypot(toRoot.c, toRoot.d) + half) * o.m_Blur.quality : 0;
  const Point inner{spread.x + ex, spread.y + ey};
  Rect bounds = hidden ? Rect{} : o.ContentBounds().Transformed(toRoot);
  if (auto* c = dynamic_cast<Container*>(&o)) {
    for (const Rect& lost : c->m_LostBounds) damage.push_back(grow(lost, inner.x, inner.y));
    c->m_LostBounds.clear();
    for (const DisplayObjectPtr& child : c->m_Children)
      bounds = bounds.Union(Track(*child, toRoot * child->LocalMatrix(), self, hidden, inner, pixelScale, damage));
  }
  bounds = grow(bounds, ex, ey);
  if (self) {
    damage.push_back(grow(o.m_DrawnBounds, spread.x, spread.y));
    damage.push_back(grow(bounds, spread.x, spread.y));
  }
  o.m_DrawnBounds = bounds;
  return bounds;
}

void Compositor::DrawSubtree(Canvas& canvas, const DisplayObject& o, const Matrix& m, double alpha, bool smoothing,
                             const std::vector<Rect>* cull, bool unblurred) {
  if (alpha <= 0) return;
  if (cull && std::none_of(cull->begin(), cull->end(), [&](const Rect& r) { return r.Intersects(o.m_DrawnBounds); }))
    return;
  if (o.m_Blur.Active() && !unblurred) {
    DrawBlurred(canvas, o, m, alpha, smoothing);
    return;
  }
  const auto* c = dynamic_cast<const Container*>(&o);
  const bool children = c && !c->m_Children.empty();
  const bool group = alpha < 1 && (children || !o.AppliesAlpha());
  cairo_t* cr = canvas.Context();
  if (group) {
    // cairo sizes a group to the clip, which on a full frame is the whole frame: clip it to
    // the pixels the subtree can reach first.
    const Rect ink = InkBounds(o, m);
    if (ink.Empty()) return;
    cairo_save(cr);
    const double x0 = std::floor(ink.x) - DAMAGE_MARGIN, y0 = std::floor(ink.y) - DAMAGE_MARGIN;
    cairo_rectangle(cr, x0, y0, std::ceil(ink.x + ink.width) + DAMAGE_MARGIN - x0,
                    std::ceil(ink.y + ink.height) + DAMAGE_MARGIN - y0);
    cairo_clip(cr);
    cairo_push_group(cr);
  }
  o.DrawContent(canvas, m, group ? 1.0 : alpha, smoothing);
  if (c)
    for (const DisplayObjectPtr& child : c->m_Children)
      if (child->m_Visible) DrawSubtree(canvas, *child, m * child->LocalMatrix(), child->m_Alpha, smoothing, cull);
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
}

void Compositor::DrawBlurred(Canvas& canvas, const DisplayObject& o, const Matrix& m, double alpha, bool smoothing) {
  // Radii follow the matrix's scale so a blur looks the same at every pixel scale.
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const double rx = o.m_Blur.x * sx, ry = o.m_Blur.y * sy;
  const double ex = std::ceil(rx * o.m_Blur.quality), ey = std::ceil(ry * o.m_Blur.quality);
  const Rect b = o.LocalBounds().Transformed(m);
  if (b.Empty()) return;
  // Only the part near the target matters; the picture never grows past it plus the spread.
  double x0 = std::floor(b.x) - ex, y0 = std::floor(b.y) - ey;
  double x1 = std::ceil(b.x + b.width) + ex, y1 = std::ceil(b.y + b.height) + ey;
  cairo_surface_t* target = cairo_get_target(canvas.Context());
  const double tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
  x0 = std::max(x0, -2 * ex);
  y0 = std::max(y0, -2 * ey);
  x1 = std::min(x1, tw + 2 * ex);
  y1 = std::min(y1, th + 2 * ey);
  if (x1 <= x0 || y1 <= y0) return;
  Picture layer(int(x1 - x0), int(y1 - y0));
  if (layer.IsEmpty()) return;
  {
    Canvas inner(layer);
    DrawSubtree(inner, o, Matrix::Translate(-x0, -y0) * m, 1.0, smoothing, nullptr, true);
  }
  layer.Blur(rx, ry, o.m_Blur.quality);
  canvas.DrawPicture(layer, Matrix::Translate(x0, y0), false, alpha);
}

IntRect Compositor::Compose(Picture& frame, DisplayObject& root, double pixelScale, uint32_t ground) {
  m_Damage.Clear();
  if (frame.IsEmpty() || !(pixelScale > 0) || !std::isfinite(pixelScale)) return {};
  const bool full = m_Full || !m_Tracking || &frame != m_LastFrame || frame.Width() != m_LastWidth ||
                    frame.Height() != m_LastHeight || pixelScale != m_LastScale || &root != m_LastRoot;
  m_Full = false;
  m_LastFrame = &frame;
  m_LastWidth = frame.Width();
  m_LastHeight = frame.Height();
  m_LastScale = pixelScale;
  m_LastRoot = &root;

  std::vector<Rect> changed;
  Track(root, root.LocalMatrix(), full, false, {}, pixelScale, changed);
  if (full) {
    m_Damage.Add(IntRect{0, 0, frame.Width(), frame.Height()});
  } else {
    for (const Rect& r : changed)
      m_Damage.Add(ToPixels(r, pixelScale, frame.Width(), frame.Height()));
  }
  if (m_Damage.Empty()) return {};

  std::vector<Rect> cull;

  Canvas canvas(frame);
  cairo_t* cr = canvas.Context();
  cairo_new_path(cr);
  for (const IntRect& d : m_Damage.Rects()) {
    cairo_rectangle(cr, d.x, d.y, d.width, d.height);
    cull.push_back({d.x / pixelScale, d.y / pixelScale, d.width / pixelScale, d.height / pixelScale});
  }
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetGround(cr, ground);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (root.m_Visible)
    DrawSubtree(canvas, root, Matrix::Scale(pixelScale, pixelScale) * root.LocalMatrix(), root.m_Alpha, false,
                full ? nullptr : &cull);
  return m_Damage.Bounds();
}

void Compositor::DrawInto(Picture& target, const DisplayObject& object, const Matrix& m, bool smoothing) {
  if (target.IsEmpty()) return;
  Canvas canvas(target);
  DrawSubtree(canvas, object, m, 1.0, smoothing, nullptr);
}

}  // namespace tirvo
