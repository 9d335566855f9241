// Cutting texts to a width: whole characters only, in any script, the ellipsis where the text ends.
#include "art/UiStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tirvo {
namespace {

// RLM is an invisible mark with right-to-left direction; a cut text may end with it, straight
// after the ellipsis.
const std::string ELLIPSIS = "\u2026", RLM = "\u200F";

// Decodes the UTF-8 character whose first byte is at i; i must not point into the middle of one.
// The lead byte gives the length and each later byte adds six bits: E2 80 A6 has length 3, so 0xE2
// & 0x0F = 2, then 0x80, then 0x2026. At s.size() it reads the terminator and returns 0.
char32_t CodeAt(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return c;
  const size_t len = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  char32_t code = c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return code;
}

// Marks that belong to the letter before them, in the scripts below.
bool JoinsThePrevious(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || (c >= 0x0900 && c <= 0x0903) ||
         (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963;
}

TEST(UiStyle, FitToWidthCutsOnlyBetweenWholeCharacters) {
  const TextStyle style = MakeStyle(18, art::INK, TextAlign::Left);
  const std::string texts[] = {
      "\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F \u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F",  // Hindi
      "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",                            // marks
      "\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F \u0639\u064E\u0644\u0650\u064A",                    // Arabic
      "\u674E\u5C0F\u9F99\u674E\u5C0F\u9F99", "a long name for a button"};
  for (const std::string& text : texts) {
    const double full = Canvas::MeasureText(text, style);
    // Runs past the full width, so both the cut and the uncut result are reached for each text.
    for (double width = 4; width < full + 10; width += 3) {
      const std::string shown = FitToWidth(text, style, width);
      if (width >= full) {
        EXPECT_EQ(shown, text);
        continue;
      }
      const size_t at = shown.rfind(ELLIPSIS);
      ASSERT_NE(at, std::string::npos) << text << " at " << width;
      EXPECT_TRUE(shown.substr(at + ELLIPSIS.size()).empty() || shown.substr(at + ELLIPSIS.size()) == RLM) << shown;
      const std::string kept = shown.substr(0, at);
      ASSERT_EQ(text.compare(0, kept.size(), kept), 0) << shown;
      // Looks at the first character dropped: if that is a mark, its letter was kept without it.
      EXPECT_FALSE(JoinsThePrevious(CodeAt(text, kept.size()))) << "a mark cut from its letter: " << shown;
      // The ellipsis alone may be wider than the width asked for, so the width check below holds
      // only once something is kept.
      if (kept.empty()) continue;  // not even one character fits
      EXPECT_LE(Canvas::MeasureText(shown, style), width) << shown;
      // U+094D joins two Hindi consonants and takes three bytes in UTF-8, hence the last three.
      // The check above catches a cut before it, this one a cut after it. Without the min, a
      // shorter kept part would wrap the unsigned subtraction and make substr throw.
      EXPECT_NE(kept.substr(kept.size() - std::min<size_t>(3, kept.size())), "\u094D") << "a conjunct cut: " << shown;
    }
  }
}

TEST(UiStyle, ACutRightToLeftNameShowsItsEllipsisAtItsLeftEnd) {
  const TextStyle style = MakeStyle(18, art::INK, TextAlign::Left);
  const std::string name = "\u0645\u062D\u0645\u062F \u0628\u0646 \u0639\u0628\u062F \u0627\u0644\u0644\u0647";
  // Alone, and after Latin words: the ellipsis's right edge is where the name's kept part ends.
  for (const std::string& before : {std::string(), std::string("created by ")}) {
    const std::string text = before + name;
    const std::string shown = FitToWidth(text, style, Canvas::MeasureText(text, style) * 0.8);
    const size_t at = shown.rfind(ELLIPSIS);
    ASSERT_NE(at, std::string::npos);
    double ellipsisStart = -1, ellipsisEnd = -1;
    // Takes the caret places just before and just after the ellipsis. If neither is found, both
    // stay -1 and the strict comparison below fails.
    for (const CaretPlace& p : Canvas::MeasureCarets(shown, style)) {
      if (p.byte == at) ellipsisStart = p.x;
      if (p.byte == at + ELLIPSIS.size()) ellipsisEnd = p.x;
    }
    EXPECT_LT(ellipsisEnd, ellipsisStart) << "the ellipsis reads right to left: " << shown;
    // The name runs leftwards to where the Latin words stop, so its left end is their width, or 0
    // when it stands alone.
    EXPECT_NEAR(ellipsisEnd, Canvas::MeasureText(before, style), 0.5) << "at the name's left end: " << shown;
  }
}

}  // namespace
}  // namespace tirvo
