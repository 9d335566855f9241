// The still reader's passes shared by every QR reader: the reduction plan, the grey picture and
// the box reduction, and the order the passes run in.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/QrStillPasses.h"

namespace tirvo {
namespace {

TEST(QrStillPasses, FactorsBySizeSmallestCopyFirst) {
  const struct {
    int width, height;
    std::vector<int> factors;
  } cases[] = {
      {0, 0, {1}},
      {1200, 1200, {1}},           // at the pass size: read whole
      {1201, 40, {2, 1}},          // just over: half, then whole
      {1800, 1000, {2, 1}},        // at one and a half: the reduction is the half
      {1801, 1000, {2, 1}},        // over it, rounded up to 2: no second half
      {2401, 10, {3, 2, 1}},
      {4000, 3000, {4, 2, 1}},     // a phone photo
      {3000, 4000, {4, 2, 1}},     // upright: the long side counts
      {8192, 8192, {7, 2, 1}},     // the largest picture the game opens
  };
  for (const auto& c : cases)
    EXPECT_EQ(StillPassFactors(c.width, c.height), c.factors) << c.width << "x" << c.height;
}

GreyPicture Fixture(int width, int height, std::vector<uint8_t> pixels) { return {width, height, std::move(pixels)}; }

TEST(QrStillPasses, ShrinkAveragesWholeBoxesAndDropsTheRest) {
  // 5 x 3 at factor 2: two boxes on the first two rows; the fifth column and third row fill none.
  const GreyPicture in = Fixture(5, 3, {0, 10, 20, 30, 255,  //
                                        1, 3, 5, 7, 255,     //
                                        99, 99, 99, 99, 99});
  const GreyPicture half = Shrink(in, 2);
  EXPECT_EQ(half.width, 2);
  EXPECT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels, (std::vector<uint8_t>{3, 15}));  // 14 / 4 and 62 / 4, rounded down
  EXPECT_EQ(Shrink(in, 1).pixels, in.pixels);
  EXPECT_TRUE(Shrink(in, 4).Empty());
  EXPECT_TRUE(Shrink(in, 0).Empty());
  const GreyPicture white = Shrink(Fixture(3, 3, std::vector<uint8_t>(9, 255)), 3);
  EXPECT_EQ(white.pixels, std::vector<uint8_t>{255}) << "nine whites sum past a byte";
}

TEST(QrStillPasses, GreyIsLumaOverWhitePaper) {
  Picture p(5, 1);
  p.SetPixel(0, 0, 0xFF000000);  // black
  p.SetPixel(1, 0, 0xFFFFFFFF);  // white
  p.SetPixel(2, 0, 0xFFFF0000);  // red: dark, as a camera sees it
  p.SetPixel(3, 0, 0x80000000);  // half-transparent black: half the paper shows
  // (4, 0) stays transparent: paper
  const GreyPicture g = Grey(p);
  ASSERT_EQ(g.width, 5);
  ASSERT_EQ(g.height, 1);
  EXPECT_EQ(g.pixels, (std::vector<uint8_t>{0, 255, 76, 127, 255}));
}

TEST(QrStillPasses, PassesRunSmallestFirstThenInvertedAndStopAtTheFirstFind) {
  Picture p(2401, 10);
  p.Fill(0xFF000000);
  std::vector<std::pair<int, bool>> seen;  // the width of each copy read, and whether inverted
  std::vector<uint8_t> invertedPixel;
  const GreyReader nothing = [&](const GreyPicture& image, bool inverted) {
    seen.emplace_back(image.width, inverted);
    if (inverted) invertedPixel.assign(image.pixels.begin(), image.pixels.begin() + 1);
    return std::vector<std::string>{};
  };
  EXPECT_TRUE(ReadStillPasses(p, nothing).empty());
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{800, false}, {1200, false}, {2401, false}, {800, true}}));
  EXPECT_EQ(invertedPixel, std::vector<uint8_t>{255}) << "black reads white inverted";

  seen.clear();
  const GreyReader atHalf = [&](const GreyPicture& image, bool inverted) {
    seen.emplace_back(image.width, inverted);
    return image.width == 1200 ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{};
  };
  EXPECT_EQ(ReadStillPasses(p, atHalf), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{800, false}, {1200, false}}));

  seen.clear();
  EXPECT_TRUE(ReadStillPasses(Picture(), nothing).empty());
  EXPECT_TRUE(seen.empty()) << "an empty picture is not read";
}

TEST(QrStillPasses, FoundSymbolsComeInReadingOrderEachOnce) {
  // Centre, top and bottom of each symbol as a reader reports them.
  const FoundSymbol left{"L", 100, 500, 400, 600}, right{"R", 300, 450, 350, 550}, below{"B", 50, 900, 800, 1000};
  const struct {
    const char* what;
    std::vector<FoundSymbol> found;
    std::vector<std::string> texts;
  } cases[] = {
      {"side by side, found right first", {right, left}, {"L", "R"}},
      {"a row above a lower one further left", {below, right, left}, {"L", "R", "B"}},
      {"the same card twice, and a symbol with no text", {left, {"", 0, 0, 0, 10}, {"L", 400, 500, 400, 600}}, {"L"}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(InReadingOrder(c.found), c.texts) << c.what;
}

}  // namespace
}  // namespace tirvo
