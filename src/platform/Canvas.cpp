// Canvas on cairo: paths, paints, gradients, pictures, and text through the shaped text layout.
#include "platform/Canvas.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/FontSet.h"
#include "platform/TextLayout.h"
#include "platform/Utf8.h"

namespace tirvo {

namespace {

// Wraps one cairo context, so path, matrix, clip and source persist from call to call until
// something changes or consumes them. A canvas draws into a Picture, or into a borrowed context
// while RecordSvg runs, and both go through the same methods. Path calls add to the current path
// and the painting calls use it up, except FillPreserve. Text goes through ValidUtf8 and a
// TextLayout: the static measuring functions lay it out on a shared scratch context, the member
// ones on this canvas's own.
constexpr double PI = 3.14159265358979323846;

// cairo takes straight colour components from 0 to 1 and premultiplies them itself: 0x80FF0000
// becomes red 1 at alpha 128/255, about 0.5.
void SetSource(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

void AddStops(cairo_pattern_t* p, const std::vector<GradientStop>& stops) {
  for (const GradientStop& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.offset, ((s.colour >> 16) & 0xFF) / 255.0, ((s.colour >> 8) & 0xFF) / 255.0,
                                      (s.colour & 0xFF) / 255.0, (s.colour >> 24) / 255.0);
}

cairo_matrix_t ToCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

}  // namespace

Matrix Matrix::Rotate(double degrees) {
  const double r = degrees * PI / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

// The right-hand matrix acts first: Translate(10, 0) * Scale(2, 2) takes x = 3 to 16, while the
// reverse order takes it to 26.
Matrix Matrix::operator*(const Matrix& in) const {
  return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
          b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Matrix Matrix::Inverted() const {
  const double det = a * d - b * c;
  // A collapsed matrix (scale 0) has no inverse; map everything far away so nothing hits it.
  if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 1e30, 1e30};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new translation is the old one sent through the inverted linear part and negated. For
  // scale 2 with tx 10 that gives scale 0.5 with tx -5, which takes 16 back to 3.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Keeps a pointer to the target, so the picture must outlive the canvas.
Canvas::Canvas(Picture& target) : m_Target(&target) {
  if (target.Surface()) {
    m_Cr = cairo_create(target.Surface());
  } else {
    // An empty picture still gets a working (if useless) context so callers need no checks.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    m_Cr = cairo_create(s);
    // The context holds its own reference to the surface, so this drops only the local one.
    cairo_surface_destroy(s);
  }
}

// Takes a reference of its own, which the destructor's cairo_destroy gives back; m_Target stays
// null, so no picture is marked.
Canvas::Canvas(cairo_t* borrowed) : m_Cr(cairo_reference(borrowed)) {}

Canvas::~Canvas() {
  cairo_destroy(m_Cr);
  if (m_Target) m_Target->MarkDirty();
}

std::string Canvas::RecordSvg(double width, double height, const std::function<void(Canvas&)>& draw) {
  std::string svg;
  // Captures nothing, so it converts to cairo's C callback; the string arrives through the closure
  // pointer.
  auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(write, &svg, width, height);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  {
    // The inner scope releases the canvas's reference before the context and surface are closed.
    Canvas canvas(cr);
    draw(canvas);
  }
  cairo_destroy(cr);
  // Finishing writes out whatever the surface still holds, so the status and the string are read
  // only after it. An error gives an empty string, not half a document.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? svg : std::string();
}

void Canvas::Save() { cairo_save(m_Cr); }
void Canvas::Restore() { cairo_restore(m_Cr); }

void Canvas::Transform(const Matrix& m) {
  cairo_matrix_t cm = ToCairo(m);
  // cairo leaves the context in an error state for good on a singular matrix; skip those.
  if (cairo_matrix_invert(&cm) != CAIRO_STATUS_SUCCESS) return;
  // The invertibility test overwrote cm with the inverse, so it is built again.
  cm = ToCairo(m);
  cairo_transform(m_Cr, &cm);
}

void Canvas::SetAntialias(bool on) { cairo_set_antialias(m_Cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE); }

void Canvas::MoveTo(double x, double y) { cairo_move_to(m_Cr, x, y); }
void Canvas::LineTo(double x, double y) { cairo_line_to(m_Cr, x, y); }
void Canvas::ClosePath() { cairo_close_path(m_Cr); }

void Canvas::Polygon(const std::vector<Point>& points) {
  if (points.empty()) return;
  cairo_move_to(m_Cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m_Cr, points[i].x, points[i].y);
  cairo_close_path(m_Cr);
}

void Canvas::Rectangle(double x, double y, double w, double h) { cairo_rectangle(m_Cr, x, y, w, h); }

void Canvas::RoundedRectangle(double x, double y, double w, double h, double radius) {
  // Opposite corners may at most meet: a 20 x 10 box asked for radius 8 gets 5. A negative radius
  // becomes 0.
  const double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
  // Without a new sub-path cairo would draw a line from the current point to the first corner.
  cairo_new_sub_path(m_Cr);
  // The arcs run clockwise on screen from the top right; cairo joins each to the one before with a
  // line, which makes the straight sides.
  cairo_arc(m_Cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(m_Cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(m_Cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(m_Cr, x + r, y + r, r, PI, 3 * PI / 2);
  cairo_close_path(m_Cr);
}

// Unlike Circle, this continues the current sub-path, so an existing current point is joined to
// the arc's start. An end angle below the start is raised by full turns: 270 to 0 draws a quarter.
void Canvas::Arc(double cx, double cy, double r, double fromDeg, double toDeg) {
  cairo_arc(m_Cr, cx, cy, r, fromDeg * PI / 180.0, toDeg * PI / 180.0);
}

void Canvas::Circle(double cx, double cy, double r) {
  cairo_new_sub_path(m_Cr);
  cairo_arc(m_Cr, cx, cy, r, 0, 2 * PI);
  cairo_close_path(m_Cr);
}

void Canvas::NewPath() { cairo_new_path(m_Cr); }

// cairo intersects with the clip already in force, so nested clips can only shrink the area.
void Canvas::Clip() { cairo_clip(m_Cr); }

void Canvas::Fill(uint32_t argb) {
  SetSource(m_Cr, argb);
  cairo_fill(m_Cr);
}

void Canvas::FillPreserve(uint32_t argb) {
  SetSource(m_Cr, argb);
  cairo_fill_preserve(m_Cr);
}

void Canvas::Stroke(uint32_t argb, double width) {
  SetSource(m_Cr, argb);
  // The width is in user units, so the current matrix scales the line too.
  cairo_set_line_width(m_Cr, width);
  cairo_stroke(m_Cr);
}

void Canvas::FillLinearGradient(double x0, double y0, double x1, double y1, const std::vector<GradientStop>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  cairo_set_source(m_Cr, p);
  cairo_fill(m_Cr);
  // The context keeps its own reference to the pattern for as long as it is the source.
  cairo_pattern_destroy(p);
}

void Canvas::FillRadialGradient(double cx, double cy, double r0, double r1, const std::vector<GradientStop>& stops) {
  // Both circles share a centre, so offset 0 lies at radius r0 and offset 1 at r1.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  AddStops(p, stops);
  cairo_set_source(m_Cr, p);
  cairo_fill(m_Cr);
  cairo_pattern_destroy(p);
}

void Canvas::FillPolygon(const std::vector<Point>& points, uint32_t argb) {
  // Drops any path left by earlier calls, which would otherwise be filled as well.
  cairo_new_path(m_Cr);
  Polygon(points);
  Fill(argb);
}

void Canvas::Line(double x0, double y0, double x1, double y1, uint32_t argb, double width) {
  cairo_new_path(m_Cr);
  cairo_move_to(m_Cr, x0, y0);
  cairo_line_to(m_Cr, x1, y1);
  Stroke(argb, width);
}

void Canvas::DrawPicture(const Picture& src, const Matrix& m, bool smoothing, double alpha, const IntRect* part) {
  // Written as a negation so that a NaN alpha is refused too.
  if (!src.Surface() || !(alpha > 0)) return;
  cairo_matrix_t cm = ToCairo(m);
  if (cairo_matrix_invert(&cm) != CAIRO_STATUS_SUCCESS) return;
  cairo_save(m_Cr);
  cm = ToCairo(m);
  cairo_transform(m_Cr, &cm);
  // Set after the transform, because cairo fixes a source to the matrix in force at that moment;
  // the picture's pixels then match user units, and so does `part`.
  cairo_set_source_surface(m_Cr, src.Surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(m_Cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  if (part)
    cairo_rectangle(m_Cr, part->x, part->y, part->width, part->height);
  else
    cairo_rectangle(m_Cr, 0, 0, src.Width(), src.Height());
  cairo_clip(m_Cr);
  // Painting covers the whole clip, so the rectangle above decides how much of the picture is
  // blended.
  if (alpha >= 1)
    cairo_paint(m_Cr);
  else
    cairo_paint_with_alpha(m_Cr, alpha);
  cairo_restore(m_Cr);
}

double Canvas::Text(const std::string& utf8, double x, double y, const TextStyle& style) {
  if (utf8.empty()) return 0;
  cairo_save(m_Cr);
  const TextLayout layout(m_Cr, ValidUtf8(utf8), style);
  const double advance = layout.Advance();
  // x is the left end, middle or right end by alignment: with an advance of 40 and x = 100,
  // drawing starts at 100, 80 or 60.
  double left = x;
  if (style.align == TextAlign::Centre) left = x - advance / 2;
  if (style.align == TextAlign::Right) left = x - advance;
  // cairo's save and restore leave the path alone, so it is emptied before and after drawing; a
  // path the caller was building is lost.
  cairo_new_path(m_Cr);
  SetSource(m_Cr, style.colour);
  layout.Draw(m_Cr, left, y);
  cairo_new_path(m_Cr);
  cairo_restore(m_Cr);
  return advance;
}

namespace {

// Measures without a target in view: at scale 1 on the image surfaces the game draws into.
cairo_t* Scratch() {
  // Both are made on the first call and kept for later ones; the picture comes first because the
  // context draws on its surface.
  static Picture scratch(1, 1);
  static cairo_t* cr = cairo_create(scratch.Surface());
  return cr;
}

}  // namespace

double Canvas::MeasureText(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return 0;
  return TextLayout(Scratch(), ValidUtf8(utf8), style).Advance();
}

double Canvas::TextAdvance(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return 0;
  return TextLayout(m_Cr, ValidUtf8(utf8), style).Advance();
}

std::vector<CaretPlace> Canvas::MeasureCarets(const std::string& utf8, const TextStyle& style) {
  // Empty text is laid out too, with no early return as in MeasureText. Byte positions refer to
  // the string ValidUtf8 returns.
  return TextLayout(Scratch(), ValidUtf8(utf8), style).Carets();
}

std::vector<CaretPlace> Canvas::CaretPlaces(const std::string& utf8, const TextStyle& style) {
  return TextLayout(m_Cr, ValidUtf8(utf8), style).Carets();
}

FontMetrics Canvas::MeasureFont(const TextStyle& style) {
  // Zero, negative, NaN and infinite sizes are measured as 1.
  const double size = style.size > 0 && std::isfinite(style.size) ? style.size : 1.0;
  const Font* font = FontSet::For(style.family, style.bold).Primary();
  // Without a font that loads, lines still get a sensible height.
  if (!font) return {size * 0.8, size * 0.2, size * 1.2};
  cairo_scaled_font_t* scaled = ScaledFont(Scratch(), font->face, size);
  if (!scaled) return {size * 0.8, size * 0.2, size * 1.2};
  cairo_font_extents_t ext;
  cairo_scaled_font_extents(scaled, &ext);
  return {ext.ascent, ext.descent, ext.height};
}

void Canvas::Clear() {
  cairo_save(m_Cr);
  // The clip is lifted so that the whole target is cleared; the restore brings back the clip and
  // the operator.
  cairo_reset_clip(m_Cr);
  cairo_set_operator(m_Cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(m_Cr);
  cairo_restore(m_Cr);
}

}  // namespace tirvo
