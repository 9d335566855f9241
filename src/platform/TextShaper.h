// One line of text shaped by HarfBuzz: its runs in the order they stand on the line, each a row
// of glyphs in the font the run chose. Sizes are in pixels at the style's size, before hinting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace tirvo {

struct Font;

struct ShapedGlyph {
  uint32_t id = 0;
  size_t cluster = 0;   // byte where the glyph's whole character (or characters) begins
  double advance = 0;   // as shaped, with the font's own spacing rules applied
  double nominal = 0;   // the glyph's plain advance, which hinting may round
  double dx = 0, dy = 0;
};

struct ShapedRun {
  const Font* font = nullptr;
  bool rightToLeft = false;
  size_t begin = 0, end = 0;         // bytes of the text
  std::vector<ShapedGlyph> glyphs;   // left to right
};

struct ShapedText {
  double size = 0;  // the size the glyphs were shaped at
  std::vector<ShapedRun> runs;  // left to right
};

// The shaped line of well-formed UTF-8 (no line breaks) in a style, good until the next call; the
// last few hundred shaped texts are kept, so measuring the same text again costs a lookup.
const ShapedText& ShapeText(const std::string& utf8, const TextStyle& style);

}  // namespace tirvo
