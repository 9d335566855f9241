// Shaping by HarfBuzz, run by run, with a small cache of whole shaped lines.
#include "platform/TextShaper.h"

#include <hb.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include "platform/FontSet.h"
#include "platform/TextRuns.h"

namespace tirvo {

namespace {

constexpr size_t CACHE_LIMIT = 512;

// The game's own texts keep the spacing they had before they were shaped (no kerning, no
// ligatures), so no layout moves; names in other scripts get everything their fonts do.
constexpr hb_feature_t PLAIN_SPACING[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

bool KeepsPlainSpacing(const TextRun& run, const FontSet& fonts) {
  const auto s = static_cast<hb_script_t>(run.script);
  // Both conditions must hold: a Latin run that fell to another font keeps that font's kerning and
  // ligatures. Common remains the script only when the line has no letter of a real script, as
  // with a plain number.
  return run.font == fonts.Primary() &&
         (s == HB_SCRIPT_LATIN || s == HB_SCRIPT_GREEK || s == HB_SCRIPT_CYRILLIC || s == HB_SCRIPT_COMMON);
}

ShapedRun Shape(const std::string& text, const TextRun& run, double size, const FontSet& fonts) {
  // One buffer serves every call, so its contents must be copied out before the next run is
  // shaped.
  static hb_buffer_t* buffer = hb_buffer_create();
  ShapedRun out{run.font, run.RightToLeft(), run.begin, run.end, {}};
  if (!run.font) return out;
  hb_buffer_clear_contents(buffer);
  // The whole text goes in with the run marked as a stretch of it. HarfBuzz then sees the
  // neighbouring letters for joining, and clusters come out as byte offsets into the whole text,
  // as TextLayout expects.
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                     static_cast<int>(run.end - run.begin));
  hb_buffer_set_direction(buffer, run.RightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(run.script));
  hb_buffer_set_language(buffer, hb_language_get_default());
  const bool plain = KeepsPlainSpacing(run, fonts);
  hb_shape(run.font->shaper, buffer, plain ? PLAIN_SPACING : nullptr, plain ? std::size(PLAIN_SPACING) : 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  // Turns font units into pixels: at size 20 with 1000 units per em, an advance of 500 becomes 10.
  const double scale = size / run.font->unitsPerEm;
  out.glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // Advance and nominal share one scale, so their difference is just what shaping changed;
    // TextLayout adds it to cairo's advance.
    out.glyphs.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance * scale,
                          hb_font_get_glyph_h_advance(run.font->shaper, info[i].codepoint) * scale,
                          pos[i].x_offset * scale, pos[i].y_offset * scale});
  }
  return out;
}

// Holds what shaping depends on; colour and alignment are left out, so texts differing only in
// those share an entry. The size goes in as raw bytes, so even the slightest difference counts.
std::string CacheKey(const std::string& text, const TextStyle& style, double size) {
  std::string key = style.family;
  key += style.bold ? '\1' : '\0';
  char bits[sizeof size];
  std::memcpy(bits, &size, sizeof size);
  key.append(bits, sizeof bits);
  key += text;
  return key;
}

}  // namespace

const ShapedText& ShapeText(const std::string& text, const TextStyle& style) {
  static std::unordered_map<std::string, ShapedText> cache;
  // Zero, negative, infinite and NaN sizes all become 1, before the key is built, so they share
  // one entry.
  const double size = style.size > 0 && std::isfinite(style.size) ? style.size : 1.0;
  std::string key = CacheKey(text, style, size);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Emptying the cache is what ends earlier references; adding to an unordered_map leaves its
  // elements in place.
  if (cache.size() >= CACHE_LIMIT) cache.clear();
  FontSet& fonts = FontSet::For(style.family, style.bold);
  ShapedText shaped{size, {}};
  for (const TextRun& run : VisualOrder(SplitIntoRuns(text, fonts))) shaped.runs.push_back(Shape(text, run, size, fonts));
  return cache.emplace(std::move(key), std::move(shaped)).first->second;
}

}  // namespace tirvo
