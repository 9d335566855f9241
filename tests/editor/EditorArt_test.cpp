// The publish panel's code lines: broken to the panel's width, never spilling, cut with an ellipsis.
#include "art/EditorArt.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace tirvo {
namespace {

// Splits at newlines. Empty text gives no lines, and a closing newline adds no empty one, so the
// line count stays within the limit for an empty code too.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(EditorArt, CodeLinesKeepToTheWidthAndLoseNothingThatFits) {
  TextStyle style;
  style.size = 11;
  const std::string code = "XwAnRAM2EXQ3Myh1NzN2JhF0NzModTczdiYRdDczKHU3M3ZCXwAnRAM2EXQ3My+/=";
  struct Case {
    std::string text;
    int maxLines;
    bool cut;
  };
  const Case cases[] = {{"", 4, false}, {"abc", 4, false}, {code, 4, false}, {code + code + code + code, 3, true},
                        {"zoëzoëzoëzoëzoëzoëzoëzoëzoëzoëzoëzoëzoëzoëzoëzoëzoë", 4, false}};
  for (const Case& c : cases) {
    // A wrong text is caught only after the breaks are taken out again, so the lines are measured
    // one by one and joined in the same pass.
    const std::string shown = BreakToWidth(c.text, style, LEVEL_CODE_WIDTH, c.maxLines);
    const std::vector<std::string> lines = Lines(shown);
    EXPECT_LE(static_cast<int>(lines.size()), c.maxLines) << c.text;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(Canvas::MeasureText(line, style), LEVEL_CODE_WIDTH) << line;
      joined += line;
    }
    if (c.cut) {
      // The ellipsis is one character but three bytes in UTF-8, hence the 3 in both cuts.
      EXPECT_EQ(joined.substr(joined.size() - 3), "\u2026");
      // Searching backwards from position 0 can match only at the start, so 0 means that what is
      // shown before the ellipsis is an unchanged beginning of the code.
      EXPECT_EQ(c.text.rfind(joined.substr(0, joined.size() - 3), 0), 0u);
    } else {
      EXPECT_EQ(joined, c.text);
    }
  }
}

}  // namespace
}  // namespace tirvo
