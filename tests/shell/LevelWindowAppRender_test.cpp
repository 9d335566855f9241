// The level at rest as a picture: size, ground, cube and indicators where the stage puts them.
#include <gtest/gtest.h>

#include "art/CubeFrames.h"
#include "art/IndicatorArt.h"
#include "engine/BlockCodes.h"
#include "engine/BuiltinLevels.h"
#include "shell/LevelWindowApp.h"

namespace tirvo {
namespace {

// Checks the picture of a level at rest by counting pixels instead of comparing it with a stored
// image. One test learns the cube's place from a second app that ticks the same record, then
// counts red pixels there and non-ground pixels around two indicators; the other compares two
// renders of one level. Red must exceed 120 and twice each other channel: (200, 90, 90) passes,
// (200, 100, 100) does not.
bool IsRed(uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 120 && r > 2 * g && r > 2 * b;
}

TEST(LevelAtRest, TwiceScaleShowsCubeAndOpenIndicatorsOnTheGround) {
  LevelRecord r = EmptyEditorRecord();
  r.map[3][1] = n___R__;
  r.map[3][2] = n__L___;
  r.start = {1, 3, "U"};
  r.goal = {2, 3, "U"};
  const auto cubes = std::make_shared<const std::vector<PicturePtr>>(WriteCube());
  const Picture shot = RenderLevelAtRest(r, 2, cubes);
  ASSERT_EQ(shot.Width(), 640);
  ASSERT_EQ(shot.Height(), 1136);
  EXPECT_EQ(shot.Pixel(0, 0), GROUND_COLOUR);
  EXPECT_EQ(shot.Pixel(639, 1135), GROUND_COLOUR);

  // The cube: red pixels around the place the stage says it stands.
  LevelWindowApp probe(r, cubes);
  // The cube's place is read only once play has begun; the cap of 200 ticks, about 6.6 s, keeps a
  // level that never starts from hanging the test.
  for (int i = 0; i < 200 && !probe.Playing(); ++i) probe.tick(i * 33);
  const Point cube = probe.Stage().View()->LocalToStage(probe.Stage().CubeStagePosition());
  int red = 0;
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx)
      red += IsRed(shot.Pixel(static_cast<int>(cube.x * 2) + dx, static_cast<int>(cube.y * 2) + dy));
  EXPECT_GT(red, 40) << "no cube at (" << cube.x << ", " << cube.y << ")";

  // Indicator 4 (R) is open and drawn; indicator 1 (L) is not.
  auto drawnNear = [&](int k) {
    // The position is in view units, so it is doubled to reach pixels at scale 2.
    const Point c = IndicatorPosition(k);
    int n = 0;
    for (int dy = -16; dy <= 16; ++dy)
      for (int dx = -16; dx <= 16; ++dx)
        n += shot.Pixel(static_cast<int>(c.x * 2) + dx, static_cast<int>(c.y * 2) + dy) != GROUND_COLOUR;
    return n;
  };
  EXPECT_GT(drawnNear(4), 20);
  EXPECT_EQ(drawnNear(1), 0);
}

TEST(LevelAtRest, SameLevelSamePicture) {
  const auto cubes = std::make_shared<const std::vector<PicturePtr>>(WriteCube());
  const Picture a = RenderLevelAtRest(DemoLevel(), 1, cubes);
  const Picture b = RenderLevelAtRest(DemoLevel(), 1, cubes);
  ASSERT_EQ(a.Width(), 320);
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differing += a.Pixel(x, y) != b.Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace tirvo
