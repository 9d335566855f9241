// Text in every script: names draw in their own script inside their measured box, right-to-left
// names read right to left, bad bytes draw, and the game's own texts draw as cairo's plain text
// calls drew them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/FontSet.h"
#include "platform/Picture.h"
#include "platform/TextShaper.h"

namespace tirvo {
namespace {

constexpr int W = 400, H = 80, X = 20, BASELINE = 50;

TextStyle Style(double size = 24, bool bold = false) {
  TextStyle style;
  style.size = size;
  style.bold = bold;
  return style;
}

Picture Draw(const std::string& text, const TextStyle& style, double x = X, TextAlign align = TextAlign::Left) {
  Picture picture(W, H);
  Canvas canvas(picture);
  TextStyle s = style;
  s.align = align;
  canvas.Text(text, x, BASELINE, s);
  return picture;
}

TEST(TextLayout, NamesInOtherScriptsDrawTheirOwnGlyphsInsideTheirBox) {
  const std::string names[] = {"\u674E\u5C0F\u9F99",                       // Chinese
                               "\u0645\u062D\u0645\u062F \u0639\u0644\u064A",  // Arabic
                               "\u0926\u0947\u0935\u0928\u093E\u0917\u0930\u0940",  // Hindi
                               "\u3072\u3089\u304C\u306A", "\uD55C\uAD6D\uC5B4"};    // Japanese, Korean
  const TextStyle style = Style();
  const FontMetrics font = Canvas::MeasureFont(style);
  for (const std::string& name : names) {
    // Every glyph is a real one from a font that has it, not the missing-glyph box.
    for (const ShapedRun& run : ShapeText(name, style).runs) {
      ASSERT_NE(run.font, nullptr) << name;
      for (const ShapedGlyph& g : run.glyphs) EXPECT_NE(g.id, 0u) << name << " in " << run.font->family;
    }
    const double width = Canvas::MeasureText(name, style);
    EXPECT_GT(width, style.size) << name;
    const IntRect ink = Draw(name, style).BoundsOfVisible();
    ASSERT_FALSE(ink.Empty()) << name;
    EXPECT_GE(ink.x, X - 2) << name;
    EXPECT_LE(ink.x + ink.width, X + width + 2) << name;
    EXPECT_GT(ink.width, width * 0.7) << name;
    EXPECT_GE(ink.y, BASELINE - font.ascent * 1.5) << name;
    EXPECT_LE(ink.y + ink.height, BASELINE + font.descent * 2) << name;
  }
}

// The share of a letter's ink that the word drawing has in the same pixels.
double Overlap(const Picture& letter, const Picture& word) {
  const IntRect r = letter.BoundsOfVisible();
  int inked = 0, agree = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      const int a = static_cast<int>(letter.Pixel(x, y) >> 24), b = static_cast<int>(word.Pixel(x, y) >> 24);
      if (a < 128) continue;
      ++inked;
      agree += std::abs(a - b) < 64;
    }
  return inked ? double(agree) / inked : 0;
}

TEST(TextLayout, RightToLeftNamesStartOnTheRight) {
  // Each first letter stands alone in its word (Arabic reh and Hebrew resh join nothing after them),
  // so drawn alone it looks as it does in the word.
  struct Case {
    std::string word, first;
  };
  const Case cases[] = {{"\u0631\u0646\u0627", "\u0631"},                    // Rana
                        {"\u05E8\u05D5\u05EA", "\u05E8"},                    // Rut
                        {"\u0631\u0646\u0627 Lee", "\u0631"}};               // a right-to-left line with a Latin part
  const TextStyle style = Style(32);
  for (const Case& c : cases) {
    const double width = Canvas::MeasureText(c.word, style);
    const Picture word = Draw(c.word, style);
    const Picture atRight = Draw(c.first, style, X + width, TextAlign::Right);
    const Picture atLeft = Draw(c.first, style, X);
    EXPECT_GT(Overlap(atRight, word), 0.9) << c.word;
    EXPECT_LT(Overlap(atLeft, word), 0.6) << c.word;
    // The caret after the first letter stands left of the one before it, and the end is at the left.
    const std::vector<CaretPlace> carets = Canvas::MeasureCarets(c.word, style);
    ASSERT_GE(carets.size(), 2u);
    EXPECT_NEAR(carets.front().x, width, 0.01) << c.word;
    EXPECT_LT(carets[1].x, carets[0].x) << c.word;
  }
  // Inside a left-to-right line the name still reads right to left, after the Latin words.
  const std::string line = "by \u0631\u0646\u0627";
  const double before = Canvas::MeasureText("by ", style);
  const double width = Canvas::MeasureText(line, style);
  EXPECT_GT(Overlap(Draw("\u0631", style, X + width, TextAlign::Right), Draw(line, style)), 0.9);
  const std::vector<CaretPlace> carets = Canvas::MeasureCarets(line, style);
  EXPECT_NEAR(carets[3].x, before, 0.01);  // after the space: where the name meets the Latin
}

TEST(TextLayout, CaretPlacesKeepWholeCharactersAndCoverEveryBoundary) {
  struct Case {
    std::string text;
    std::vector<size_t> whole;  // bytes where a cut keeps whole characters
  };
  const Case cases[] = {
      {"ab", {0, 1, 2}},
      {"e\u0301x", {0, 3, 4}},                        // e with a combining acute
      {"\u0915\u094D\u0937\u093E", {0, 12}},          // the conjunct ksha with its vowel sign
      {"\u0645\u062D", {0, 2, 4}},                    // two Arabic letters
      {"a\xFF\xFE", {0, 1, 2, 3}},                    // bad bytes count one each
  };
  for (const Case& c : cases) {
    std::vector<size_t> whole;
    size_t last = 0;
    bool first = true;
    for (const CaretPlace& p : Canvas::MeasureCarets(c.text, Style())) {
      EXPECT_TRUE(first || p.byte > last) << c.text;
      first = false;
      last = p.byte;
      if (p.whole) whole.push_back(p.byte);
    }
    EXPECT_EQ(last, c.text.size()) << c.text;
    EXPECT_EQ(whole, c.whole) << c.text;
  }
}

TEST(TextLayout, AnyBytesDrawWithoutHarmToTheCanvas) {
  std::string noise;
  uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) noise.push_back(static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24));
  const std::string inputs[] = {"\xFF", "\xE2\x82", "abc\xC0\xAF", "\xED\xA0\x80", std::string("a\0b", 3),
                                "\xF4\x90\x80\x80", "\u0301\u094D", "\uFFFF\U0010FFFF", "a\nb", noise};
  TextStyle odd = Style(NAN);
  odd.family = "No Such Family At All";
  for (const TextStyle& style : {Style(), Style(0, true), odd}) {
    for (const std::string& text : inputs) {
      Picture picture(64, 64);
      Canvas canvas(picture);
      const double advance = canvas.Text(text, 2, 40, style);
      EXPECT_TRUE(std::isfinite(advance));
      EXPECT_DOUBLE_EQ(advance, Canvas::MeasureText(text, style));
      for (const CaretPlace& p : canvas.CaretPlaces(text, style)) EXPECT_LE(p.byte, text.size());
      // The canvas still draws afterwards.
      canvas.Rectangle(60, 60, 4, 4);
      canvas.Fill(0xFF00FF00);
      EXPECT_EQ(picture.Pixel(62, 62), 0xFF00FF00u);
    }
  }
}

TEST(TextLayout, TheGamesOwnTextsDrawAsCairosPlainTextCallsDrewThem) {
  const std::string texts[] = {"play", "level select", "who made this level?", "AVAWAY To Ta fi ffi 0123456789",
                               "share the code or save the card", "Wolf, Tay & Kim: 3 \u00E9t\u00E9s"};
  for (const double scale : {1.0, 2.0}) {
    for (const bool bold : {false, true}) {
      for (const double size : {11.0, 15.0, 24.0}) {
        for (const std::string& text : texts) {
          const TextStyle style = Style(size, bold);
          Picture plain(W, H), shaped(W, H);
          cairo_t* cr = cairo_create(plain.Surface());
          cairo_scale(cr, scale, scale);
          cairo_select_font_face(cr, FontSet::For(style.family, bold).Primary()->family.c_str(),
                                 CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
          cairo_set_font_size(cr, size);
          cairo_text_extents_t ext;
          cairo_text_extents(cr, text.c_str(), &ext);
          cairo_move_to(cr, 5.25, 30);
          cairo_show_text(cr, text.c_str());
          cairo_destroy(cr);
          plain.MarkDirty();
          double advance;
          {
            Canvas canvas(shaped);
            canvas.Transform(Matrix::Scale(scale, scale));
            advance = canvas.Text(text, 5.25, 30, style);
          }
          EXPECT_DOUBLE_EQ(advance, ext.x_advance) << text << " at " << size;
          if (scale == 1.0) {
            EXPECT_DOUBLE_EQ(Canvas::MeasureText(text, style), ext.x_advance) << text;
          }
          int differ = 0;
          for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) differ += plain.Pixel(x, y) != shaped.Pixel(x, y);
          EXPECT_EQ(differ, 0) << text << " at " << size << (bold ? " bold" : "") << " x" << scale;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tirvo
