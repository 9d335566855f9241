// Placing shaped glyphs with cairo's metrics: a glyph's advance is cairo's (hinted) one plus
// whatever the shaper added to or took from its plain advance (kerning, marks, joining).
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/FontSet.h"
#include "platform/TextShaper.h"

namespace tirvo {

namespace {

constexpr size_t METRICS_LIMIT = 64;

constexpr unsigned long TABLED_GLYPHS = 2048;  // a Latin font's glyphs all fit; CJK ones go in the map

// A scaled font with the hinted advances of the glyphs asked of it so far.
struct Metrics {
  cairo_scaled_font_t* font = nullptr;
  std::vector<double> table;  // by glyph id; NaN until asked
  std::unordered_map<unsigned long, double> more;

  double Advance(unsigned long glyph) {
    if (glyph < TABLED_GLYPHS) {
      if (table.empty()) table.assign(TABLED_GLYPHS, std::nan(""));
      if (std::isnan(table[glyph])) table[glyph] = Measure(glyph);
      return table[glyph];
    }
    auto [it, fresh] = more.try_emplace(glyph, 0.0);
    if (fresh) it->second = Measure(glyph);
    return it->second;
  }
  double Measure(unsigned long glyph) const {
    cairo_glyph_t one{glyph, 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(font, &one, 1, &ext);
    return ext.x_advance;
  }
};

// Clusters come in byte order from a left-to-right run and in reverse from a right-to-left one.
void SortByByte(std::vector<TextLayout::Cluster>::iterator from, std::vector<TextLayout::Cluster>::iterator to) {
  auto byByte = [](const TextLayout::Cluster& a, const TextLayout::Cluster& b) { return a.begin < b.begin; };
  if (std::is_sorted(from, to, byByte)) return;
  std::reverse(from, to);
  if (!std::is_sorted(from, to, byByte)) std::sort(from, to, byByte);
}

// What picks a scaled font: the face, the size, the context's scale and rotation (not its
// offset) and the target's font options.
using MetricsKey = std::tuple<cairo_font_face_t*, double, double, double, double, double, unsigned long>;

// The scaled font cairo's own text calls would pick in this context, kept for the next texts;
// null when the font fails to load.
Metrics* MetricsFor(cairo_t* cr, cairo_font_face_t* face, double size) {
  static auto& kept = *new std::map<MetricsKey, Metrics>;  // never torn down, like the fonts
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_get_matrix(cr, &ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_group_target(cr), options);
  cairo_font_options_t* own = cairo_font_options_create();
  cairo_get_font_options(cr, own);
  cairo_font_options_merge(options, own);
  cairo_font_options_destroy(own);
  const MetricsKey key{face, size, ctm.xx, ctm.yx, ctm.xy, ctm.yy, cairo_font_options_hash(options)};
  auto it = kept.find(key);
  if (it == kept.end()) {
    if (kept.size() >= METRICS_LIMIT) {
      for (auto& [k, m] : kept) cairo_scaled_font_destroy(m.font);
      kept.clear();
    }
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &ctm, options);
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
      cairo_scaled_font_destroy(font);
      font = nullptr;
    }
    it = kept.emplace(key, Metrics{font, {}, {}}).first;
  }
  cairo_font_options_destroy(options);
  return it->second.font ? &it->second : nullptr;
}

}  // namespace

cairo_scaled_font_t* ScaledFont(cairo_t* cr, cairo_font_face_t* face, double size) {
  Metrics* metrics = MetricsFor(cr, face, size);
  return metrics ? metrics->font : nullptr;
}

TextLayout::TextLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) : m_Text(utf8) {
  const ShapedText& shaped = ShapeText(utf8, style);
  m_Size = shaped.size;
  double pen = 0;
  for (const ShapedRun& run : shaped.runs) {
    Metrics* metrics = run.font ? MetricsFor(cr, run.font->face, m_Size) : nullptr;
    Run placed;
    placed.face = metrics ? run.font->face : nullptr;
    placed.glyphs.reserve(run.glyphs.size());
    placed.advances.reserve(run.glyphs.size());
    // A cluster's glyphs stand side by side, in rising byte order or (right to left) falling.
    const size_t firstCluster = m_Clusters.size();
    for (const ShapedGlyph& g : run.glyphs) {
      // A glyph the shaper left alone gets exactly cairo's advance.
      const double advance = metrics ? metrics->Advance(g.id) + (g.advance - g.nominal) : g.advance;
      placed.glyphs.push_back({g.id, g.dx, -g.dy});
      placed.advances.push_back(advance);
      if (m_Clusters.size() > firstCluster && m_Clusters.back().begin == g.cluster)
        m_Clusters.back().right = std::max(m_Clusters.back().right, pen + advance);
      else m_Clusters.push_back({g.cluster, 0, pen, pen + advance, run.rightToLeft});
      pen += advance;
    }
    m_Runs.push_back(std::move(placed));
    // Each cluster ends where the next in byte order begins; the run's first one begins with it.
    SortByByte(m_Clusters.begin() + static_cast<long>(firstCluster), m_Clusters.end());
    for (size_t i = firstCluster; i < m_Clusters.size(); ++i)
      m_Clusters[i].end = i + 1 < m_Clusters.size() ? m_Clusters[i + 1].begin : run.end;
    if (m_Clusters.size() > firstCluster) m_Clusters[firstCluster].begin = run.begin;
  }
  m_Advance = pen;
  SortByByte(m_Clusters.begin(), m_Clusters.end());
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

const TextLayout::Cluster* TextLayout::Before(size_t byte) const {
  if (m_Clusters.empty() || byte == 0) return nullptr;
  auto it = std::upper_bound(m_Clusters.begin(), m_Clusters.end(), byte - 1,
                             [](size_t b, const Cluster& c) { return b < c.begin; });
  return it == m_Clusters.begin() ? &*it : &*std::prev(it);
}

double TextLayout::CaretX(size_t byte) const {
  if (m_Clusters.empty()) return 0;
  const Cluster* c = Before(byte);
  if (!c) {
    const Cluster& first = m_Clusters.front();
    return first.rightToLeft ? first.right : first.left;
  }
  // After the character before it; inside a cluster (a conjunct, a ligature), part way across.
  const double lead = c->rightToLeft ? c->right : c->left, trail = c->rightToLeft ? c->left : c->right;
  const double part = c->end > c->begin ? std::clamp(double(byte - c->begin) / double(c->end - c->begin), 0.0, 1.0) : 1.0;
  return lead + (trail - lead) * part;
}

std::vector<CaretPlace> TextLayout::Carets() const {
  std::vector<CaretPlace> places;
  size_t cluster = 0;
  for (size_t b = 0; b <= m_Text.size(); ++b) {
    if (b < m_Text.size() && (static_cast<unsigned char>(m_Text[b]) & 0xC0) == 0x80) continue;
    while (cluster < m_Clusters.size() && m_Clusters[cluster].begin < b) ++cluster;
    const bool whole = b == 0 || b == m_Text.size() || (cluster < m_Clusters.size() && m_Clusters[cluster].begin == b);
    const Cluster* before = Before(b);
    places.push_back({b, CaretX(b), whole, before && before->rightToLeft});
  }
  return places;
}

}  // namespace tirvo
