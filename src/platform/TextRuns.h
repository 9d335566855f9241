// Splits one line of text into the runs a shaper takes: each of one direction, one script and
// one font. Directions come from the Unicode bidi algorithm (FriBidi), so a right-to-left name
// reads right to left, also inside a left-to-right sentence.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tirvo {

struct Font;
class FontSet;

struct TextRun {
  size_t begin = 0, end = 0;  // bytes of the text
  int level = 0;              // bidi embedding level: odd runs read right to left
  int script = 0;             // a HarfBuzz script tag
  const Font* font = nullptr;
  bool RightToLeft() const { return level % 2 == 1; }
};

// The runs of well-formed UTF-8 in logical order. A mark, a joiner or a variation selector keeps
// its base letter's font; spaces and punctuation keep the font before them while it has them.
std::vector<TextRun> SplitIntoRuns(const std::string& utf8, FontSet& fonts);

// The runs in the order they stand on the line, left to right.
std::vector<TextRun> VisualOrder(std::vector<TextRun> runs);

}  // namespace tirvo
