// Play services windows by their drawn pixels: badges level with their rows, long names kept in their places.
#include "art/PlayGamesArt.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Button.h"
#include "platform/Compositor.h"

namespace tirvo {
namespace {

constexpr double SCALE = 2;

// What the object draws, in the window's units (the object's own place included).
struct Ink {
  double left, top, right, bottom;
};
Ink InkOf(const DisplayObject& object) {
  constexpr double ROOM = 40;
  Picture picture(int(400 * SCALE), int(600 * SCALE));
  Compositor::DrawInto(picture, object, Matrix::Scale(SCALE, SCALE) * Matrix::Translate(ROOM, ROOM));
  const IntRect r = picture.BoundsOfVisible();
  EXPECT_FALSE(r.Empty());
  return {object.X() + r.x / SCALE - ROOM, object.Y() + r.y / SCALE - ROOM, object.X() + (r.x + r.width) / SCALE - ROOM,
          object.Y() + (r.y + r.height) / SCALE - ROOM};
}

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

// The longest names the label keeps, in wide and narrow letters, and names it has to shorten.
const char* const NAMES[] = {"Ada", "WWWWWWWWWWWWWWWW", "mmmmmmmmmmmmmmmm", "Maximiliana Abercrombie",
                             "\u00c9MILIE-WOLFGANG-M\u00dcLLER"};

TEST(PlayGamesArt, SignInButtonKeepsItsLabelInsideThePill) {
  for (const char* name : NAMES) {
    SCOPED_TRACE(name);
    const ContainerPtr window = MakeSignInWindowArt(name);
    const auto button = window->FindChildAs<Button>("signInAsBtn");
    ASSERT_TRUE(button);
    // The label is white on the red pill: its white pixels must all lie well inside the red.
    Picture p(int(400 * SCALE), int(100 * SCALE));
    Compositor::DrawInto(p, *button, Matrix::Scale(SCALE, SCALE) * Matrix::Translate(200, 50));
    int redLeft = p.Width(), redRight = -1, whiteLeft = p.Width(), whiteRight = -1;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        const uint32_t c = p.Pixel(x, y);
        const int a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF;
        if (a < 0xF0) continue;
        if (r > 0xC0 && g < 0x80) redLeft = std::min(redLeft, x), redRight = std::max(redRight, x);
        if (r > 0xF0 && g > 0xF0) whiteLeft = std::min(whiteLeft, x), whiteRight = std::max(whiteRight, x);
      }
    ASSERT_LE(whiteLeft, whiteRight);
    EXPECT_GT(whiteLeft, redLeft + 12 * SCALE);
    EXPECT_LT(whiteRight, redRight - 12 * SCALE);
  }
}

TEST(PlayGamesArt, LeaderboardNamesStayInTheirWellClearOfTheScore) {
  for (const char* name : NAMES) {
    SCOPED_TRACE(name);
    const ContainerPtr window = MakeLeaderboardsWindowArt(name, {{"levels opened", 120}, {"random score", 4321}});
    for (int row = 0; row < 2; ++row) {
      // Per row: the well, its title, the name and the score.
      const Ink well = InkOf(*window->ChildAt(2 + 4 * row)), who = InkOf(*window->ChildAt(4 + 4 * row)),
                score = InkOf(*window->ChildAt(5 + 4 * row));
      EXPECT_LT(who.right + 6, score.left);
      EXPECT_LT(who.bottom, well.bottom);
      EXPECT_GT(who.left, well.left);
    }
  }
}

}  // namespace
}  // namespace tirvo
