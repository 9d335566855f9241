// The board preview and the difficulty meter, checked by pixel probes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/RandomSource.h"
#include "random/BoardPreview.h"
#include "random/DifficultyMeter.h"
#include "random/Generator.h"

namespace tirvo {
namespace {

uint32_t Alpha(uint32_t argb) { return argb >> 24; }
uint32_t Red(uint32_t argb) { return (argb >> 16) & 0xFF; }
uint32_t Green(uint32_t argb) { return (argb >> 8) & 0xFF; }

// Cells (-2, 0, 2) and (-2, 1, 1) linked, (2, 0, -2) chosen but left alone.
Generator& ThreeCellShape(ListRandomSource& source, Generator& g) {
  g.test();
  EXPECT_EQ(source.Remaining(), 0u);
  return g;
}

std::vector<double> ThreeCellNumbers() {
  std::vector<double> v(19, 0.9);
  v[0] = v[1] = v[18] = 0.0;
  v.insert(v.end(), {0.0, 0.0, 0.0});
  return v;
}

TEST(GeneratorPreviewTest, GreyHexagonsBlackSpokesAndNothingForLoneCells) {
  ListRandomSource source(ThreeCellNumbers());
  Generator g(source);
  const Picture preview = MakeBoardPreview(ThreeCellShape(source, g));
  ASSERT_EQ(preview.Width(), 320);
  ASSERT_EQ(preview.Height(), 500);

  // The lower cell sits at (98, 286), the upper one at (98, 250); the spoke joins them.
  EXPECT_EQ(preview.Pixel(108, 286), 0xFFCCCCCCu);  // fill beside the spoke
  EXPECT_EQ(preview.Pixel(98, 278), 0xFF000000u);   // spoke up from the lower cell
  EXPECT_EQ(preview.Pixel(98, 258), 0xFF000000u);   // spoke down from the upper cell
  EXPECT_EQ(preview.Pixel(98, 240), 0xFFCCCCCCu);   // no spoke up from the upper cell
  const uint32_t rim = preview.Pixel(98, 303);      // the lower cell's bottom edge, white over grey
  EXPECT_EQ(Alpha(rim), 0xFFu);
  EXPECT_GT(Red(rim), 0xCCu);
  EXPECT_EQ(Alpha(preview.Pixel(222, 214)), 0u);  // the lone cell is cleared
  EXPECT_EQ(Alpha(preview.Pixel(160, 250)), 0u);  // an unchosen cell
  EXPECT_EQ(Alpha(preview.Pixel(98, 320)), 0u);   // below the board
}

TEST(GeneratorPreviewTest, MeterIndicatorRestsAtTheDifficulty) {
  struct Case {
    int difficulty;
    double x;
  };
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{92, 92}, Case{200, 200}, Case{250, 200}})
    EXPECT_EQ(DifficultyIndicatorX(c.difficulty), c.x) << c.difficulty;

  const Picture meter = MakeDifficultyMeter(92);
  const int m = DIFFICULTY_METER_MARGIN;
  EXPECT_GT(Alpha(meter.Pixel(m + 92, m - 4)), 0xC0u);  // indicator tip region above the bar
  EXPECT_EQ(Alpha(meter.Pixel(m + 150, m - 4)), 0u);
  const uint32_t easy = meter.Pixel(m + 10, m + 5), hard = meter.Pixel(m + 190, m + 5);
  EXPECT_EQ(Alpha(easy), 0xFFu);
  EXPECT_GT(Green(easy), Red(easy));
  EXPECT_GT(Red(hard), Green(hard));
}

}  // namespace
}  // namespace tirvo
