// Play services windows by their drawn pixels: each achievement's badge sits level with its row's text.
#include "art/PlayGamesArt.h"

#include <gtest/gtest.h>

#include "platform/Compositor.h"

namespace tirvo {
namespace {

constexpr double SCALE = 2;

// The middle of what the object draws, in the window's units (the object's own place included).
double InkMiddleY(const DisplayObject& object) {
  Picture picture(int(320 * SCALE), int(568 * SCALE));
  // Room above the origin: a badge is drawn round its own.
  constexpr double ROOM = 40;
  Compositor::DrawInto(picture, object, Matrix::Scale(SCALE, SCALE) * Matrix::Translate(0, ROOM));
  const IntRect r = picture.BoundsOfVisible();
  EXPECT_FALSE(r.Empty());
  return (r.y + r.height / 2.0) / SCALE - ROOM;
}

TEST(PlayGamesArt, AchievementBadgesSitLevelWithTheirRows) {
  const std::vector<AchievementLine> lines = {{"10 levels opened", 1'700'000'000}, {"20 levels opened", {}},
                                              {"100 levels opened", {}}};
  const ContainerPtr window = MakeAchievementsWindowArt(lines);
  // Veil and card first, then a badge, a title and a state per row.
  ASSERT_GE(window->NumChildren(), 2 + 3 * int(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].title);
    const DisplayObjectPtr badge = window->ChildAt(2 + 3 * int(i)), title = window->ChildAt(3 + 3 * int(i));
    EXPECT_NEAR(badge->Y() + InkMiddleY(*badge), title->Y() + InkMiddleY(*title), 1.0);
  }
}

}  // namespace
}  // namespace tirvo
