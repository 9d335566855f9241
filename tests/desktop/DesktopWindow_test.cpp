// The window loop on SDL's dummy video driver: device events become the app's view-unit input.
#include "desktop/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace tirvo::desktop {
namespace {

// Records what reaches it and pushes device events from inside its ticks.
class RecordingApp final : public App {
 public:
  // Runs at the end of each tick with the zero-based tick index, so a test can push events at a
  // known point of the loop.
  std::function<void(RecordingApp&, int tick)> script;
  std::function<IntRect(int tick)> damage;  // what each tick changed (nothing when unset)
  std::vector<std::string> log;
  // Clock values in order of arrival. The size doubles as the tick counter from which the indices
  // for script and damage are made.
  std::vector<int64_t> times;
  bool quit = false;

  void Resize(int w, int h) override {
    // The new picture has the size asked for, so Frame() keeps pace with the window.
    m_Frame = Picture(w, h);
    log.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
  }
  void tick(int64_t nowMs) override {
    // Stored before the script runs, so size() - 1 is the index of the tick in hand, 0 for the
    // first.
    times.push_back(nowMs);
    if (script) script(*this, static_cast<int>(times.size()) - 1);
  }
  void PointerDown(double x, double y) override { Log("down", x, y); }
  void PointerMove(double x, double y) override { Log("move", x, y); }
  void PointerUp(double x, double y) override { Log("up", x, y); }
  void PointerHover() override { log.push_back("hover"); }
  void Wheel(double dx, double dy, double x, double y) override {
    char turn[32];
    // Signs and two decimals are fixed so that turns compare as exact text: 0 gives "+0.00" and
    // -0.25 gives "-0.25".
    std::snprintf(turn, sizeof turn, "%+.2f,%+.2f", dx, dy);
    Log((std::string("wheel ") + turn).c_str(), x, y);
  }
  void KeyDown(AppKey key) override {
    log.push_back(key == AppKey::Back ? "back" : "dir " + std::to_string(AppKeyDir(key)));
    // Back is how a script ends its run: the loop learns of it through WantsQuit.
    if (key == AppKey::Back) quit = true;
  }
  void SetActive(bool active) override { log.push_back(active ? "active" : "inactive"); }
  void SetShown(bool shown) override { log.push_back(shown ? "shown" : "hidden"); }
  // The time of the last tick is never in the future, so the app always reports itself as due and
  // ticks keep coming without input.
  int64_t NextDueMs() const override { return times.empty() ? 0 : times.back(); }
  const Picture& Frame() const override { return m_Frame; }
  // Asks about the tick that has just run. Before the first tick there is no index to pass, so the
  // damage is empty.
  DamageRegion TakeDamage() override { return damage && !times.empty() ? damage(static_cast<int>(times.size()) - 1) : IntRect{}; }
  bool WantsQuit() const override { return quit; }

 private:
  void Log(const char* what, double x, double y) {
    // Adding a half before the cast rounds to the nearest unit for coordinates from zero up, so a
    // scaled 79.9999 is logged as 80.
    log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x + 0.5)) + "," +
                  std::to_string(static_cast<int>(y + 0.5)));
  }
  Picture m_Frame;
};

// SDL gives touch places as fractions of the window, so x and y run from 0 to 1: 0.25 across 320
// pixels is 80.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// The which argument names the mouse. SDL_TOUCH_MOUSEID marks the mouse events SDL makes out of
// touches.
void PushButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// motion.state stays zero, so even a move in the middle of a drag carries no button mask.
void PushMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// A touchpad's fine turn, as SDL gives it with the pointer's place.
void PushWheel(float x, float y, int atX, int atY) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // The cast drops the fraction: a turn of -0.25 is 0 in wheel.y and survives only in preciseY.
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.mouseX = atX;
  e.wheel.mouseY = atY;
  SDL_PushEvent(&e);
}

// Only the scancode and the repeat flag are filled in; the key symbol and the modifiers stay zero.
void PushKey(SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

class DesktopWindowTest : public ::testing::Test {
 protected:
  // SDL reads the variable when its video part starts, so it has to be set before RunWindow is
  // called.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

TEST_F(DesktopWindowTest, TouchMouseAndKeysArriveInViewUnits) {
  RecordingApp app;
  app.script = [](RecordingApp& a, int tick) {
    // The input is pushed once, in the second tick, and in the order in which the log is expected.
    if (tick != 1) return;
    // The window is the view at one pixel per unit on the dummy display.
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);    // a second finger plays no part
    PushFinger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 7, 0.75f, 0.5f);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID);  // touch's mouse copy
    PushMotion(6, 6, SDL_TOUCH_MOUSEID);
    PushMotion(7, 7);  // no button held: only a hover
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    PushMotion(15, 25);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    PushWheel(0, -0.25f, 50, 60);
    PushKey(SDL_SCANCODE_W);
    PushKey(SDL_SCANCODE_W, true);  // auto-repeat is not another swipe
    PushKey(SDL_SCANCODE_Z);
    // The side button means Back and makes the app want to quit, so it has to be the last event
    // pushed.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0);
  };
  std::string error;
  WindowOptions options;
  options.exitAfterMs = 5000;  // a safety net only: the back button ends the run
  ASSERT_TRUE(RunWindow(app, options, error)) << error;
  std::vector<std::string> input;
  // Size and focus reports can come from the display itself at moments the test does not control,
  // so they are left out of the comparison.
  for (const std::string& s : app.log)
    if (s.rfind("resize", 0) != 0 && s.rfind("active", 0) != 0 && s.rfind("inactive", 0) != 0) input.push_back(s);
  // On a 320 by 568 window the finger at 0.25, 0.5 lands on 80,284 and its lift at 0.75 on
  // 240,284. The second finger, the touch's mouse copies, the repeated W and the Z key leave no
  // entry.
  EXPECT_EQ(input, (std::vector<std::string>{"down 80,284", "move 160,284", "up 240,284", "hover", "down 10,20",
                                             "move 15,25", "up 30,40", "wheel +0.00,-0.25 50,60", "dir 4",
                                             "back"}));
  ASSERT_FALSE(app.log.empty());
  EXPECT_EQ(app.log.front(), "resize 320x568") << "the app knows its pixel size before the first tick";
}

TEST_F(DesktopWindowTest, FocusLossDropsTheDragInsteadOfFinishingIt) {
  RecordingApp app;
  app.script = [](RecordingApp& a, int tick) {
    if (tick != 1) return;
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // The drag is already dropped when this release arrives, so no "up" may be logged: at 200,20
    // it would look like a finished swipe.
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 20);
    // The event can be changed and pushed again because SDL_PushEvent copies it into the queue.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    PushKey(SDL_SCANCODE_ESCAPE);
  };
  std::string error;
  WindowOptions options;
  options.exitAfterMs = 5000;
  ASSERT_TRUE(RunWindow(app, options, error)) << error;
  std::vector<std::string> seen(app.log.begin() + 1, app.log.end());  // after the first resize
  // The dummy display may report its own focus changes around ours; keep the order of ours.
  auto down = std::find(seen.begin(), seen.end(), "down 10,20");
  ASSERT_NE(down, seen.end());
  EXPECT_EQ(std::vector<std::string>(down, seen.end()),
            (std::vector<std::string>{"down 10,20", "inactive", "active", "back"}));
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// The dummy display writes one picture file per present when asked to; they are counted here.
TEST_F(DesktopWindowTest, OnlyChangedFramesArePresentedAndNoneWhileHidden) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("tirvo_present_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path was = std::filesystem::current_path();
  // The frames are written to the current folder, so the process moves into an empty one, where
  // the .bmp files counted later all come from this run.
  std::filesystem::current_path(dir);
  setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
  RecordingApp app;
  // Tick 10 lies between the minimise at 8 and the restore at 12, so its change must not cause a
  // present of its own.
  app.damage = [](int tick) { return tick == 3 || tick == 6 || tick == 10 ? IntRect{10, 10, 20, 20} : IntRect{}; };
  app.script = [](RecordingApp&, int tick) {
    if (tick == 8) PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    if (tick == 12) PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    if (tick == 15) PushKey(SDL_SCANCODE_ESCAPE);
  };
  std::string error;
  WindowOptions options;
  options.exitAfterMs = 5000;
  // The result is kept and asserted later. A failing ASSERT returns from the test at once and
  // would skip the clean-up of the variable, the current folder and the files.
  const bool ran = RunWindow(app, options, error);
  unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
  int presents = 0;
  // The comparison adds 1 for a .bmp file and 0 for anything else.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) presents += entry.path().extension() == ".bmp";
  // The process leaves the folder before it is deleted, so the tests that follow have a valid
  // current folder.
  std::filesystem::current_path(was);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(ran) << error;
  // The first frame, ticks 3 and 6, and the whole frame again once restored; tick 10 was hidden.
  EXPECT_EQ(presents, 4);
  std::vector<std::string> shown;
  for (const std::string& s : app.log)
    if (s == "hidden" || s == "shown") shown.push_back(s);
  EXPECT_EQ(shown, (std::vector<std::string>{"hidden", "shown"}));
}

// RunWindow does not hand out its window, so a script finds it by id. SDL counts window ids from
// 1; the first one that exists among 1 to 15 is taken, and null means there is none.
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

TEST_F(DesktopWindowTest, ResizedWindowLetterboxesAndMapsThroughTheBars) {
  RecordingApp app;
  app.script = [](RecordingApp& a, int tick) {
    // The view keeps its shape, so the smaller ratio wins: 1000 / 320 is 3.125 and 1136 / 568 is
    // 2. At scale 2 the picture is 640 by 1136, which leaves bars of (1000 - 640) / 2 = 180 pixels
    // left and right.
    if (tick == 1) SDL_SetWindowSize(TheWindow(), 1000, 1136);
    // The ticks in between give the loop time to take in the new size; a click pushed together
    // with the resize could still be mapped with the old scale.
    if (tick == 4) {
      PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 180, 0);      // the view's top-left corner
      PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 180 + 320, 568);  // its centre
      PushKey(SDL_SCANCODE_ESCAPE);
    }
  };
  std::string error;
  WindowOptions options;
  options.exitAfterMs = 5000;
  ASSERT_TRUE(RunWindow(app, options, error)) << error;
  std::vector<std::string> seen;
  for (const std::string& s : app.log)
    if (s.rfind("active", 0) != 0 && s.rfind("inactive", 0) != 0) seen.push_back(s);
  // A click loses the bar and is then divided by the scale: x = (500 - 180) / 2 = 160 and y = 568
  // / 2 = 284. The app is told the size of the picture without the bars, 640x1136.
  EXPECT_EQ(seen, (std::vector<std::string>{"resize 320x568", "resize 640x1136", "down 0,0", "up 160,284", "back"}));
}

TEST_F(DesktopWindowTest, ClockStartsAtZeroOnlyMovesForwardAndEndsOnTime) {
  RecordingApp app;
  std::string error;
  WindowOptions options;
  // There is no script and so no Back key: the time limit alone has to end this run.
  options.exitAfterMs = 120;
  ASSERT_TRUE(RunWindow(app, options, error)) << error;
  ASSERT_GE(app.times.size(), 2u);
  EXPECT_EQ(app.times.front(), 0);
  for (size_t i = 1; i < app.times.size(); ++i) EXPECT_GE(app.times[i], app.times[i - 1]);
  // The limit is exclusive: a tick stamped 120 or later must not reach the app.
  EXPECT_LT(app.times.back(), 120);
}

}  // namespace
}  // namespace tirvo::desktop
