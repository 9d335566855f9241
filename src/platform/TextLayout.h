// A shaped line placed for one cairo context: the glyphs spaced by the context's own (hinted)
// advances, so text sits on the pixels exactly where cairo's plain text calls put it, and the
// places a caret can stand between its characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/Canvas.h"

namespace tirvo {

// The scaled font cairo's own text calls would pick for `face` in this context, kept for later
// texts and good until the next call; null when the font fails to load (which, through cairo_t,
// would put the context into a lasting error state).
cairo_scaled_font_t* ScaledFont(cairo_t* cr, cairo_font_face_t* face, double size);

class TextLayout final {
 public:
  // A character, or a few the shaper drew as one (a conjunct, a letter with its marks), and the
  // stretch of the line it covers.
  struct Cluster {
    size_t begin = 0, end = 0;  // bytes
    double left = 0, right = 0;
    bool rightToLeft = false;
  };

  TextLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style);

  double Advance() const { return m_Advance; }
  // Draws in the context's current source with the line's left end at x; leaves the context's
  // font set to the last run's, so callers save and restore around it.
  void Draw(cairo_t* cr, double x, double baseline) const;
  // A place at every character boundary, in logical order.
  std::vector<CaretPlace> Carets() const;

 private:
  struct Run {
    cairo_font_face_t* face = nullptr;
    std::vector<cairo_glyph_t> glyphs;  // offsets from the pen
    std::vector<double> advances;
  };
  const Cluster* Before(size_t byte) const;  // the cluster holding the byte before, if any
  double CaretX(size_t byte) const;

  std::string m_Text;
  double m_Size = 1;
  double m_Advance = 0;
  std::vector<Run> m_Runs;
  std::vector<Cluster> m_Clusters;  // by first byte
};

}  // namespace tirvo
