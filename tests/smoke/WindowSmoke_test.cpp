// The real program in a real X window: it opens, a mouse drag and a key roll the cube, Escape closes it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "art/IndicatorArt.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "smoke/SmokeSupport.h"

namespace {

using namespace tirvo::smoke;

// The centre of the red player cube in a screenshot; nullopt when no red is seen.
std::optional<tirvo::Point> CubeCentre(const tirvo::Picture& shot) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      const uint32_t p = shot.Pixel(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 120 && r > 2 * g && r > 2 * b) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  if (n < 10) return std::nullopt;
  return tirvo::Point{sx / n, sy / n};
}

// The level builds and fades in before it takes moves; play has begun once the indicator of
// the corridor's one open direction (R, indicator 4) is drawn. Returns the cube's centre then.
std::optional<tirvo::Point> WaitForPlay(const std::string& window, const std::string& shotPath) {
  return PollFor(std::chrono::seconds(15), [&]() -> std::optional<tirvo::Point> {
    const tirvo::Picture shot = Screenshot(window, shotPath);
    if (shot.IsEmpty()) return std::nullopt;
    const double scale = shot.Width() / 320.0;
    const tirvo::Point r = tirvo::IndicatorPosition(4);
    int drawn = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx)
        drawn += (shot.Pixel(static_cast<int>(r.x * scale) + dx, static_cast<int>(r.y * scale) + dy) & 0xFFFFFF) != 0xE0DFDF;
    return drawn > 10 ? CubeCentre(shot) : std::nullopt;
  });
}

// The cube's centre once it has left `from` and stood still over two screenshots; nullopt when it
// never moves.
std::optional<tirvo::Point> WaitForRest(const std::string& window, const std::string& shotPath, tirvo::Point from) {
  std::optional<tirvo::Point> last;
  return PollFor(std::chrono::seconds(8), [&]() -> std::optional<tirvo::Point> {
    auto now = CubeCentre(Screenshot(window, shotPath));
    const bool still = now && last && std::hypot(now->x - last->x, now->y - last->y) < 0.5 &&
                       std::hypot(now->x - from.x, now->y - from.y) > 20;
    last = now;
    return still ? now : std::nullopt;
  });
}

// A left-button drag through the given points, in screen coordinates (not the window's), so it
// may end outside the window.
void DragOnScreen(const std::vector<tirvo::Point>& points) {
  std::string cmd = "xdotool";
  for (size_t i = 0; i < points.size(); ++i) {
    cmd += " mousemove " + std::to_string(static_cast<int>(points[i].x)) + " " + std::to_string(static_cast<int>(points[i].y));
    cmd += i == 0 ? " mousedown 1" : " sleep 0.05";
  }
  Shell(cmd + " mouseup 1");
}

// The window's top-left corner on the screen.
tirvo::Point WindowOrigin(const std::string& window) {
  const std::string geometry = Shell("xdotool getwindowgeometry --shell " + window);
  auto value = [&](const std::string& key) {
    const size_t at = geometry.find(key + "=");
    return at == std::string::npos ? 0.0 : std::atof(geometry.c_str() + at + key.size() + 1);
  };
  return {value("X"), value("Y")};
}

class WindowSmoke : public WindowTest {
 protected:
  WindowSmoke() : WindowTest("window") {}
};

TEST_F(WindowSmoke, DragAndKeyRollTheCubeAndEscapeExitsCleanly) {
  const std::string level = std::string(TIRVO_SOURCE_DIR) + "/tests/smoke/corridor.json";
  const std::string lastFrame = m_Dir + "/last.png";
  GameProcess game({"--level", level, "--data-dir", m_Dir, "--screenshot-on-exit", lastFrame});
  ASSERT_GT(game.Pid(), 0);
  const std::string window = FindWindow(game.Pid());
  ASSERT_FALSE(window.empty()) << "no window appeared";

  const std::string shotPath = m_Dir + "/shot.png";
  std::optional<tirvo::Point> settled = WaitForPlay(window, shotPath);
  ASSERT_TRUE(settled) << "the level never started";

  // A drag from the cube toward down-right (30 degrees) is a move along R.
  const int x0 = static_cast<int>(settled->x), y0 = static_cast<int>(settled->y);
  const int x1 = x0 + 52, y1 = y0 + 30;
  Shell("xdotool mousemove --window " + window + " " + std::to_string(x0) + " " + std::to_string(y0) +
      " mousedown 1 mousemove --window " + window + " " + std::to_string((x0 + x1) / 2) + " " +
      std::to_string((y0 + y1) / 2) + " mousemove --window " + window + " " + std::to_string(x1) + " " +
      std::to_string(y1) + " mouseup 1");

  auto moved = PollFor(std::chrono::seconds(8), [&]() -> std::optional<tirvo::Point> {
    auto now = CubeCentre(Screenshot(window, shotPath));
    if (now && std::hypot(now->x - settled->x, now->y - settled->y) > 20) return now;
    return std::nullopt;
  });
  ASSERT_TRUE(moved) << "the cube did not move after the drag";
  EXPECT_GT(moved->x, settled->x) << "the cube rolled away from the drag";
  EXPECT_GT(moved->y, settled->y);

  // At the corridor's end only L is open; the Q key (up-left) rolls the cube back.
  auto rested = WaitForRest(window, shotPath, *settled);
  ASSERT_TRUE(rested) << "the cube never came to rest";
  Shell("xdotool key --window " + window + " q");
  auto back = PollFor(std::chrono::seconds(8), [&]() -> std::optional<tirvo::Point> {
    auto now = CubeCentre(Screenshot(window, shotPath));
    if (now && now->x < rested->x - 20) return now;
    return std::nullopt;
  });
  EXPECT_TRUE(back) << "the Q key did not roll the cube back";

  Shell("xdotool key --window " + window + " Escape");
  auto status = game.WaitExit(std::chrono::seconds(5));
  if (!status) {
    kill(game.Pid(), SIGTERM);  // SDL turns this into a normal quit as well
    status = game.WaitExit(std::chrono::seconds(5));
    ADD_FAILURE() << "Escape did not close the window";
  }
  ASSERT_TRUE(status) << "the game did not exit";
  ASSERT_TRUE(WIFEXITED(*status)) << "the game died by a signal";
  EXPECT_EQ(WEXITSTATUS(*status), 0);

  std::ifstream f(lastFrame, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const tirvo::Picture frame = tirvo::Picture::DecodePng(bytes);
  ASSERT_FALSE(frame.IsEmpty()) << "no last frame written";
  EXPECT_EQ(frame.Width() * 568, frame.Height() * 320);
  EXPECT_EQ(frame.Pixel(1, 1) & 0xFFFFFF, 0xE0DFDFu);  // ground in the corner
}

// Nothing drawn over the play area takes the pointer from the stage, and a drag keeps the pointer
// to its end: one released on an indicator disc and one released past the window's edge both roll.
TEST_F(WindowSmoke, ReleasesOnADiscAndPastTheWindowEdgeStillRoll) {
  const std::string level = std::string(TIRVO_SOURCE_DIR) + "/tests/smoke/corridor.json";
  GameProcess game({"--level", level, "--data-dir", m_Dir});
  ASSERT_GT(game.Pid(), 0);
  const std::string window = FindWindow(game.Pid());
  ASSERT_FALSE(window.empty()) << "no window appeared";
  const std::string shotPath = m_Dir + "/shot.png";
  const std::optional<tirvo::Point> start = WaitForPlay(window, shotPath);
  ASSERT_TRUE(start) << "the level never started";
  const tirvo::Point origin = WindowOrigin(window);
  const double scale = Screenshot(window, shotPath).Width() / 320.0;

  // Toward R (30 degrees), ending on the centre of R's own disc.
  const tirvo::Point disc = tirvo::IndicatorPosition(4);
  const tirvo::Point onDisc{origin.x + disc.x * scale, origin.y + disc.y * scale};
  DragOnScreen({{onDisc.x - 104, onDisc.y - 60}, {onDisc.x - 52, onDisc.y - 30}, onDisc});
  const std::optional<tirvo::Point> end = WaitForRest(window, shotPath, *start);
  ASSERT_TRUE(end) << "a release on the disc did not reach the stage";
  ASSERT_GT(end->x, start->x);

  // Back toward L (210 degrees) from the cube, released well left of the window.
  const tirvo::Point from{origin.x + end->x, origin.y + end->y};
  const double run = end->x + 60;  // screen pixels left, to 60 past the edge
  DragOnScreen({from, {from.x - run / 2, from.y - run / 2 * 0.577}, {from.x - run, from.y - run * 0.577}});
  const std::optional<tirvo::Point> back = WaitForRest(window, shotPath, *end);
  ASSERT_TRUE(back) << "a release outside the window was lost";
  EXPECT_LT(back->x, end->x);
}

// What a desktop session's logout or `kill` sends: SDL turns it into a normal quit.
TEST_F(WindowSmoke, TerminateSignalIsAnOrdinaryQuit) {
  const std::string lastFrame = m_Dir + "/term.png";
  GameProcess game({"--data-dir", m_Dir, "--screenshot-on-exit", lastFrame});
  ASSERT_GT(game.Pid(), 0);
  ASSERT_FALSE(FindWindow(game.Pid()).empty()) << "no window appeared";
  kill(game.Pid(), SIGTERM);
  auto status = game.WaitExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "the game did not exit";
  ASSERT_TRUE(WIFEXITED(*status)) << "the game died by the signal";
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  std::ifstream f(lastFrame, std::ios::binary);
  EXPECT_TRUE(f.good() && f.peek() != EOF) << "the last frame was not written on the way out";
}

}  // namespace
