// The real game in a real X window: through the menu to level 1, solved by a mouse drag, and the
// next level still open after a restart; and the same way in by keys alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/LevelSelectArt.h"
#include "smoke/SmokeSupport.h"

namespace tirvo::smoke {
namespace {

constexpr double LIST_TOP = 115;                  // where the level list's window starts
constexpr Point LEVELS_BUTTON{160, 272};          // the main menu's "levels" button
constexpr Point LEVELS_BUTTON_GROUND{220, 272};   // its plain face, between label and arrow
// The sign-in window that opens at every start without an account: its red "sign in" and its
// "not now" button.
constexpr Point SIGN_IN_BUTTON{160, 314};
constexpr Point NOT_NOW_BUTTON{160, 364};
constexpr uint32_t TILE = 0xFFFFFF, LOCKED = 0xEFEEEE;

// A level tile's face, above its number, at rest on an unscrolled list.
Point TileFace(int level) {
  const Point c = LevelButtonCentre(level);
  return {c.x, c.y + LIST_TOP - 18};
}

// The list is at rest when level 1's tile and the ground between tiles are where they belong.
bool ListShows(const Picture& shot) {
  if (shot.IsEmpty()) return false;
  const Point gap{(LevelButtonCentre(1).x + LevelButtonCentre(2).x) / 2, LevelButtonCentre(1).y + LIST_TOP};
  const uint32_t g = ViewPixel(shot, gap);
  return ViewPixel(shot, TileFace(1)) == TILE && ((g >> 16) & 0xFF) < 0xE8 && ((g >> 16) & 0xFF) > 0xD8;
}

// The centre of the red player cube inside the play area (the badge and the tutorial card keep
// small red marks of their own); nullopt when no cube is seen.
std::optional<Point> CubeCentre(const Picture& shot) {
  if (shot.IsEmpty()) return std::nullopt;
  const ViewMap m(shot);
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = m.Y(240); y < m.Y(470); ++y)
    for (int x = m.X(0); x < m.X(VIEW_W); ++x) {
      const uint32_t p = shot.Pixel(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 120 && r > 2 * g && r > 2 * b) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  // Larger than the red dot that runs round the badge during the intro.
  if (n < 100 * m.scale * m.scale) return std::nullopt;
  return Point{sx / n, sy / n};
}

class CampaignSmoke : public WindowTest {
 protected:
  CampaignSmoke() : WindowTest("campaign") {}

  Picture Shot(const std::string& window) { return Screenshot(window, m_Shot); }

  void Click(const std::string& window, Point view) { ClickView(window, ViewMap(Shot(window)), view); }
  void Key(const std::string& window, const char* key) { SendKey(window, key); }

  // Clicks the menu's "levels" button until the list has slid in (the menu comes after the
  // loading picture and slides in itself), saying "not now" to the sign-in window on the way.
  bool OpenList(const std::string& window) {
    const auto end = Clock::now() + std::chrono::seconds(25);
    while (Clock::now() < end) {
      const Picture shot = Shot(window);
      if (ListShows(shot)) return Settled(window);
      if (shot.IsEmpty()) continue;
      const uint32_t red = ViewPixel(shot, SIGN_IN_BUTTON);
      if (((red >> 16) & 0xFF) > 0xC0 && ((red >> 8) & 0xFF) < 0x80 && ViewPixel(shot, NOT_NOW_BUTTON) == TILE) {
        Click(window, NOT_NOW_BUTTON);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        continue;
      }
      Click(window, LEVELS_BUTTON);
      if (PollFor(std::chrono::milliseconds(1800), [&] { return ListShows(Shot(window)); })) return Settled(window);
    }
    return false;
  }

  // The list slides in over a second, and while it moves another tile can pass under the probe
  // of the first: wait for the slide to end and look again.
  bool Settled(const std::string& window) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    return ListShows(Shot(window));
  }

};

TEST_F(CampaignSmoke, SolveLevelOneByMouseAndFindLevelTwoOpenAfterARestart) {
  {
    GameProcess game({"--data-dir", m_Dir});
    ASSERT_GT(game.Pid(), 0);
    const std::string window = FindWindow(game.Pid());
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_TRUE(OpenList(window)) << "the level list never showed";
    EXPECT_EQ(ViewPixel(Shot(window), TileFace(2)), LOCKED) << "a fresh game opens only level 1";

    Click(window, Point{LevelButtonCentre(1).x, LevelButtonCentre(1).y + LIST_TOP});
    // The badge's intro, then the stage fades in with the cube and play begins.
    ASSERT_TRUE(PollFor(std::chrono::seconds(15), [&] { return PlayHasBegun(Shot(window)); }))
        << "level 1 never began";
    const auto cube = CubeCentre(Shot(window));
    ASSERT_TRUE(cube) << "level 1 shows no cube";

    // Level 1 is solved by one move along R: a drag toward down-right (30 degrees).
    const ViewMap m(Shot(window));
    const int x0 = static_cast<int>(cube->x), y0 = static_cast<int>(cube->y);
    const int x1 = x0 + static_cast<int>(52 * m.scale), y1 = y0 + static_cast<int>(30 * m.scale);
    Shell("xdotool mousemove --window " + window + " " + std::to_string(x0) + " " + std::to_string(y0) +
          " mousedown 1 mousemove --window " + window + " " + std::to_string((x0 + x1) / 2) + " " +
          std::to_string((y0 + y1) / 2) + " mousemove --window " + window + " " + std::to_string(x1) + " " +
          std::to_string(y1) + " mouseup 1");

    // The roll and the goal come first: until the level is solved the back key would quit it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // Solved: the closing animation, level 2's intro, then play; the back key quits only then.
    bool back = false;
    const auto end = Clock::now() + std::chrono::seconds(25);
    while (!back && Clock::now() < end) {
      Key(window, "Escape");
      back = PollFor(std::chrono::milliseconds(1600), [&] { return ListShows(Shot(window)); }) && Settled(window);
    }
    ASSERT_TRUE(back) << "never back on the list";
    EXPECT_EQ(ViewPixel(Shot(window), TileFace(2)), TILE) << "level 2 opens in the same run";
    EXPECT_EQ(ViewPixel(Shot(window), TileFace(3)), LOCKED);

    Key(window, "Escape");  // to the menu
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Key(window, "Escape");  // and out
    auto status = game.WaitExit(std::chrono::seconds(8));
    if (!status) {
      kill(game.Pid(), SIGTERM);
      status = game.WaitExit(std::chrono::seconds(5));
    }
    ASSERT_TRUE(status && WIFEXITED(*status)) << "the game did not end cleanly";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }

  GameProcess again({"--data-dir", m_Dir});
  ASSERT_GT(again.Pid(), 0);
  const std::string window = FindWindow(again.Pid());
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(OpenList(window));
  const Picture shot = Shot(window);
  EXPECT_EQ(ViewPixel(shot, TileFace(2)), TILE) << "level 2 is still open after the restart";
  EXPECT_EQ(ViewPixel(shot, TileFace(3)), LOCKED);
  kill(again.Pid(), SIGTERM);
  auto status = again.WaitExit(std::chrono::seconds(5));
  ASSERT_TRUE(status && WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The mouse wheel over the list: three notches down take the first row out of sight, as many
// back bring it again.
TEST_F(CampaignSmoke, TheWheelScrollsTheLevelListAndBack) {
  GameProcess game({"--data-dir", m_Dir});
  ASSERT_GT(game.Pid(), 0);
  const std::string window = FindWindow(game.Pid());
  ASSERT_FALSE(window.empty()) << "no window appeared";
  ASSERT_TRUE(OpenList(window)) << "the level list never showed";
  const ViewMap m(Shot(window));
  const std::string over = "xdotool mousemove --window " + window + " " + std::to_string(m.X(160)) + " " +
                           std::to_string(m.Y(350));
  Shell(over + " click --repeat 3 --delay 80 5");
  EXPECT_TRUE(PollFor(std::chrono::seconds(3), [&] { return !ListShows(Shot(window)); })) << "the list never moved";
  Shell(over + " click --repeat 3 --delay 80 4");
  EXPECT_TRUE(PollFor(std::chrono::seconds(3), [&] { return ListShows(Shot(window)); })) << "the list never came back";
  kill(game.Pid(), SIGTERM);
  auto status = game.WaitExit(std::chrono::seconds(5));
  ASSERT_TRUE(status && WIFEXITED(*status));
}

// Tab, Enter and the hex keys only: "not now" to the sign-in window, "levels" (the menu's first
// stop), level 1 (the list's second, after its back button), and its one move along R.
TEST_F(CampaignSmoke, FromTheMenuIntoLevelOneByKeysAlone) {
  GameProcess game({"--data-dir", m_Dir});
  ASSERT_GT(game.Pid(), 0);
  const std::string window = FindWindow(game.Pid());
  ASSERT_FALSE(window.empty()) << "no window appeared";
  auto signInShows = [&] {
    const Picture shot = Shot(window);
    if (shot.IsEmpty()) return false;
    const uint32_t red = ViewPixel(shot, SIGN_IN_BUTTON);
    return ((red >> 16) & 0xFF) > 0xC0 && ((red >> 8) & 0xFF) < 0x80 && ViewPixel(shot, NOT_NOW_BUTTON) == TILE;
  };
  ASSERT_TRUE(PollFor(std::chrono::seconds(25), signInShows)) << "the sign-in window never showed";
  // Its two buttons answer once it has faded in; with two stops, Tab Tab comes back to "not now".
  bool closed = false;
  for (int i = 0; i < 5 && !closed; ++i) {
    Key(window, "Tab Tab Return");
    closed = PollFor(std::chrono::seconds(1), [&] { return !signInShows(); });
  }
  ASSERT_TRUE(closed) << "the sign-in window stayed";
  // Buttons are stops once they begin to fade in, and the ring then waits on "levels" until a
  // press counts.
  ASSERT_TRUE(PollFor(std::chrono::seconds(10), [&] {
    const Picture shot = Shot(window);
    return !shot.IsEmpty() && ViewPixel(shot, LEVELS_BUTTON_GROUND) == TILE;
  })) << "the menu's buttons never showed";
  Key(window, "Tab");
  bool list = false;
  for (int i = 0; i < 8 && !list; ++i) {
    Key(window, "Return");
    list = PollFor(std::chrono::milliseconds(1800), [&] { return ListShows(Shot(window)); });
  }
  ASSERT_TRUE(list && Settled(window)) << "the level list never showed";
  Key(window, "Tab Tab Return");
  ASSERT_TRUE(PollFor(std::chrono::seconds(15), [&] { return PlayHasBegun(Shot(window)); })) << "level 1 never began";
  const auto cube = CubeCentre(Shot(window));
  ASSERT_TRUE(cube) << "level 1 shows no cube";
  Key(window, "d");
  const auto moved = PollFor(std::chrono::seconds(3), [&]() -> bool {
    const auto now = CubeCentre(Shot(window));
    return !now || std::hypot(now->x - cube->x, now->y - cube->y) > 10;
  });
  EXPECT_TRUE(moved) << "the D key did not roll the cube";
  kill(game.Pid(), SIGTERM);
  const auto status = game.WaitExit(std::chrono::seconds(5));
  ASSERT_TRUE(status && WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
}  // namespace tirvo::smoke
