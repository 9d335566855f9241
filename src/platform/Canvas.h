// Vector drawing into a Picture on cairo: paths, fills, lines, gradients and text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Picture.h"

typedef struct _cairo cairo_t;

namespace tirvo {

struct Point {
  double x = 0;
  double y = 0;
};

// 2-D affine matrix in cairo's layout: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Matrix Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix Rotate(double degrees);
  Matrix operator*(const Matrix& inner) const;  // this after inner
  Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Matrix Inverted() const;
};

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
  std::string family = "Comfortaa";  // falls back to DejaVu Sans when missing
  double size = 14;
  uint32_t colour = 0xFF000000;  // straight ARGB
  bool bold = false;
  TextAlign align = TextAlign::Left;
};

struct FontMetrics {
  double ascent = 0;   // baseline to the top of the tallest glyphs
  double descent = 0;  // baseline to the bottom
  double height = 0;   // baseline to baseline of consecutive lines
};

// A place a caret can stand in a line of text: before the character at `byte`, `x` from the
// line's left end. Only at a `whole` place may the text be cut: not inside a letter with its
// marks, a conjunct or a ligature.
struct CaretPlace {
  size_t byte = 0;
  double x = 0;
  bool whole = true;
  bool afterRightToLeft = false;  // the character before it reads right to left
};

struct GradientStop {
  double offset;
  uint32_t colour;  // straight ARGB
};

class Canvas final {
 public:
  explicit Canvas(Picture& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Context() const { return m_Cr; }

  // The same drawing as an SVG document of width x height units, for pictures that must scale
  // (the app's icon). Text in it is drawn as outlines.
  static std::string RecordSvg(double width, double height, const std::function<void(Canvas&)>& draw);

  void Save();
  void Restore();
  void Transform(const Matrix& m);
  void SetAntialias(bool on);

  // Path building.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void ClosePath();
  void Polygon(const std::vector<Point>& points);  // a closed sub-path
  void Rectangle(double x, double y, double w, double h);
  void RoundedRectangle(double x, double y, double w, double h, double radius);
  void Arc(double cx, double cy, double r, double fromDeg, double toDeg);
  void Circle(double cx, double cy, double r);
  void NewPath();
  // Limits drawing to the current path (consumed) until the matching Restore.
  void Clip();

  // Painting the current path (the path is consumed).
  void Fill(uint32_t argb);
  void FillPreserve(uint32_t argb);
  void Stroke(uint32_t argb, double width);
  void FillLinearGradient(double x0, double y0, double x1, double y1, const std::vector<GradientStop>& stops);
  void FillRadialGradient(double cx, double cy, double r0, double r1, const std::vector<GradientStop>& stops);

  // Straight helpers.
  void FillPolygon(const std::vector<Point>& points, uint32_t argb);
  void Line(double x0, double y0, double x1, double y1, uint32_t argb, double width = 1);

  // Draws another picture with a matrix, optionally smoothed, at an opacity; with `part`, only
  // that rectangle of it (the rest is known to be transparent).
  void DrawPicture(const Picture& src, const Matrix& m, bool smoothing = true, double alpha = 1.0,
                   const IntRect* part = nullptr);

  // Text is shaped (HarfBuzz), in the style's font with fontconfig's fallback for characters it
  // lacks, and laid out by the Unicode bidi rules. Malformed UTF-8 draws its bad bytes as '?'.
  // Text with its baseline at y; returns the advance width.
  double Text(const std::string& utf8, double x, double y, const TextStyle& style);
  static double MeasureText(const std::string& utf8, const TextStyle& style);
  // The advance as Text would draw it here: glyph metrics follow this canvas's scale, so a
  // caret placed by it lands where the drawn text ends.
  double TextAdvance(const std::string& utf8, const TextStyle& style);
  static FontMetrics MeasureFont(const TextStyle& style);
  // The caret places of a one-line text, one at each character boundary in logical order (a
  // right-to-left name's end is at its left); the second at this canvas's scale.
  static std::vector<CaretPlace> MeasureCarets(const std::string& utf8, const TextStyle& style);
  std::vector<CaretPlace> CaretPlaces(const std::string& utf8, const TextStyle& style);

  void Clear();  // whole target transparent

 private:
  explicit Canvas(cairo_t* borrowed);

  cairo_t* m_Cr = nullptr;
  Picture* m_Target = nullptr;  // none while recording a vector document
};

}  // namespace tirvo
