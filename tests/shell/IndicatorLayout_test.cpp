// Every built-in level at rest: no direction indicator and no tutorial card lies over its blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/CampaignArt.h"
#include "art/CubeFrames.h"
#include "art/IndicatorArt.h"
#include "engine/BuiltinLevels.h"
#include "platform/Compositor.h"
#include "platform/Stage.h"
#include "shell/LevelWindowApp.h"

namespace tirvo {
namespace {

constexpr double DISC_CLEARANCE = 17;  // the disc's radius and its shadow

// Ground with a faint backdrop haze still counts as ground; block faces are far darker or lighter.
bool IsDrawn(uint32_t p) {
  const int d = std::abs(int((p >> 16) & 0xFF) - 0xE0) + std::abs(int((p >> 8) & 0xFF) - 0xDF) +
                std::abs(int(p & 0xFF) - 0xDF);
  return d > 24;
}

// The level as it stands when play begins, drawn without indicators, one pixel per view unit.
Picture StructureOf(const LevelRecord& record, const CubePictureSet& cubes) {
  LevelWindowApp app(record, cubes, LevelPlacement::AsRecorded);
  int64_t now = 0;
  while (!app.Playing() && now < 10000) app.tick(now += 33);
  app.tick(now += 66);
  for (int k = 1; k <= 6; ++k) app.GetRuntime().GetStage().FindChild("btn_" + std::to_string(k))->SetVisible(false);
  Picture frame(APP_VIEW_W, APP_VIEW_H);
  Compositor().Compose(frame, app.GetRuntime().GetStage(), 1, GROUND_COLOUR);
  return frame;
}

TEST(IndicatorLayout, NoBuiltinLevelIsCoveredByAnIndicatorOrATutorialCard) {
  const auto cubes = std::make_shared<const std::vector<PicturePtr>>(WriteCube());
  const std::vector<LevelRecord>& levels = BuiltinLevels();
  // The tutorial cards of levels 1 to 3 share one box, shadow included.
  const Rect card = MakeTutorial(1)->LocalBounds();
  const double CARD_LEFT = card.x, CARD_TOP = card.y, CARD_RIGHT = card.x + card.width,
               CARD_BOTTOM = card.y + card.height;
  for (size_t i = 0; i < levels.size(); ++i) {
    const Picture shot = StructureOf(levels[i], cubes);
    for (int k = 1; k <= 6; ++k) {
      const Point c = IndicatorPosition(k);
      if (i == 0) {
        const double nx = std::clamp(c.x, CARD_LEFT, CARD_RIGHT), ny = std::clamp(c.y, CARD_TOP, CARD_BOTTOM);
        EXPECT_GT(std::hypot(c.x - nx, c.y - ny), DISC_CLEARANCE) << "indicator " << k << " on the tutorial card";
      }
      int covered = 0;
      for (int y = int(c.y - DISC_CLEARANCE); y <= int(c.y + DISC_CLEARANCE); ++y)
        for (int x = int(c.x - DISC_CLEARANCE); x <= int(c.x + DISC_CLEARANCE); ++x)
          if (std::hypot(x - c.x, y - c.y) <= DISC_CLEARANCE) covered += IsDrawn(shot.Pixel(x, y));
      EXPECT_EQ(covered, 0) << "level " << i + 1 << " under indicator " << k;
    }
    if (i < 3) {
      int covered = 0;
      for (int y = int(CARD_TOP); y <= int(CARD_BOTTOM); ++y)
        for (int x = int(CARD_LEFT); x <= int(CARD_RIGHT); ++x) covered += IsDrawn(shot.Pixel(x, y));
      EXPECT_EQ(covered, 0) << "level " << i + 1 << " under its tutorial card";
    }
  }
}

}  // namespace
}  // namespace tirvo
