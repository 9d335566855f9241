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

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (the test suite gives one through Xvfb)";
    if (!HaveTool("xdotool") || !HaveTool("import")) GTEST_SKIP() << "xdotool or imagemagick missing";
    m_Dir = ::testing::TempDir() + "tirvo_smoke_" + std::to_string(getpid());
    std::system(("mkdir -p " + m_Dir).c_str());
  }
  void TearDown() override {
    if (!m_Dir.empty()) std::system(("rm -rf " + m_Dir).c_str());
  }


  std::string m_Dir;
};

TEST_F(WindowSmoke, DragAndKeyRollTheCubeAndEscapeExitsCleanly) {
  const std::string level = std::string(TIRVO_SOURCE_DIR) + "/tests/smoke/corridor.json";
  const std::string lastFrame = m_Dir + "/last.png";
  GameProcess game({"--level", level, "--data-dir", m_Dir, "--screenshot-on-exit", lastFrame});
  ASSERT_GT(game.Pid(), 0);
  const std::string window = FindWindow(game.Pid());
  ASSERT_FALSE(window.empty()) << "no window appeared";

  // The level builds and fades in before it takes moves; play has begun once the indicator of
  // the corridor's one open direction (R, indicator 4) is drawn.
  const std::string shotPath = m_Dir + "/shot.png";
  std::optional<tirvo::Point> settled = PollFor(std::chrono::seconds(15), [&]() -> std::optional<tirvo::Point> {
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
  std::optional<tirvo::Point> last;
  auto rested = PollFor(std::chrono::seconds(8), [&]() -> std::optional<tirvo::Point> {
    auto now = CubeCentre(Screenshot(window, shotPath));
    const bool still = now && last && std::hypot(now->x - last->x, now->y - last->y) < 0.5;
    last = now;
    return still ? now : std::nullopt;
  });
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
