// Placing shaped glyphs with cairo's metrics: a glyph's advance is cairo's (hinted) one plus
// whatever the shaper added to or took from its plain advance (kerning, marks, joining).
#include "platform/TextLayout.h"

#include <algorithm>
#include <map>

#include "platform/FontSet.h"
#include "platform/TextShaper.h"

namespace tirvo {

cairo_scaled_font_t* ScaledFont(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_get_matrix(cr, &ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_group_target(cr), options);
  cairo_font_options_t* own = cairo_font_options_create();
  cairo_get_font_options(cr, own);
  cairo_font_options_merge(options, own);
  cairo_font_options_destroy(own);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS) return font;
  cairo_scaled_font_destroy(font);
  return nullptr;
}

TextLayout::TextLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) : m_Text(utf8) {
  const ShapedText& shaped = ShapeText(utf8, style);
  m_Size = shaped.size;
  double pen = 0;
  for (const ShapedRun& run : shaped.runs) {
    cairo_scaled_font_t* scaled = run.font ? ScaledFont(cr, run.font->face, m_Size) : nullptr;
    Run placed;
    placed.face = scaled ? run.font->face : nullptr;
    std::map<size_t, std::pair<double, double>> extents;  // cluster -> left, right
    for (const ShapedGlyph& g : run.glyphs) {
      double advance = g.advance;
      if (scaled) {
        cairo_glyph_t one{g.id, 0, 0};
        cairo_text_extents_t ext;
        cairo_scaled_font_glyph_extents(scaled, &one, 1, &ext);
        advance += ext.x_advance - g.nominal;
      }
      placed.glyphs.push_back({g.id, g.dx, -g.dy});
      placed.advances.push_back(advance);
      auto [it, fresh] = extents.try_emplace(g.cluster, pen, pen + advance);
      if (!fresh) it->second = {std::min(it->second.first, pen), std::max(it->second.second, pen + advance)};
      pen += advance;
    }
    if (scaled) cairo_scaled_font_destroy(scaled);
    m_Runs.push_back(std::move(placed));
    for (auto it = extents.begin(); it != extents.end(); ++it) {
      const auto next = std::next(it);
      m_Clusters.push_back({it == extents.begin() ? run.begin : it->first, next == extents.end() ? run.end : next->first,
                            it->second.first, it->second.second, run.rightToLeft});
    }
  }
  m_Advance = pen;
  std::sort(m_Clusters.begin(), m_Clusters.end(), [](const Cluster& a, const Cluster& b) { return a.begin < b.begin; });
}

void TextLayout::Draw(cairo_t* cr, double x, double baseline) const {
  // The pen moves from x itself, as cairo's own text calls move it: a position that lands on a
  // half pixel then rounds the same way.
  std::vector<cairo_glyph_t> glyphs;
  double pen = x;
  for (const Run& run : m_Runs) {
    glyphs = run.glyphs;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      glyphs[i].x += pen;
      glyphs[i].y += baseline;
      pen += run.advances[i];
    }
    if (!run.face || glyphs.empty()) continue;
    cairo_set_font_face(cr, run.face);
    cairo_set_font_size(cr, m_Size);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  }
}

double TextLayout::CaretX(size_t byte) const {
  if (m_Clusters.empty()) return 0;
  if (byte == 0) {
    const Cluster& first = m_Clusters.front();
    return first.rightToLeft ? first.right : first.left;
  }
  // After the character before it; inside a cluster (a conjunct, a ligature), part way across.
  auto it = std::upper_bound(m_Clusters.begin(), m_Clusters.end(), byte - 1,
                             [](size_t b, const Cluster& c) { return b < c.begin; });
  const Cluster& c = it == m_Clusters.begin() ? *it : *std::prev(it);
  const double lead = c.rightToLeft ? c.right : c.left, trail = c.rightToLeft ? c.left : c.right;
  const double part = c.end > c.begin ? std::clamp(double(byte - c.begin) / double(c.end - c.begin), 0.0, 1.0) : 1.0;
  return lead + (trail - lead) * part;
}

std::vector<CaretPlace> TextLayout::Carets() const {
  std::vector<CaretPlace> places;
  size_t cluster = 0;
  for (size_t b = 0; b <= m_Text.size(); ++b) {
    if (b < m_Text.size() && (static_cast<unsigned char>(m_Text[b]) & 0xC0) == 0x80) continue;
    while (cluster < m_Clusters.size() && m_Clusters[cluster].begin < b) ++cluster;
    const bool whole = b == 0 || b == m_Text.size() || (cluster < m_Clusters.size() && m_Clusters[cluster].begin == b);
    places.push_back({b, CaretX(b), whole});
  }
  return places;
}

}  // namespace tirvo
