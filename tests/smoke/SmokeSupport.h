// Helpers for driving the real game in an X window: the process, its window, screenshots, polling.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "art/IndicatorArt.h"
#include "platform/Picture.h"

extern char** environ;

namespace tirvo::smoke {

using Clock = std::chrono::steady_clock;

inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the game and makes sure it is gone when the owner ends, whatever happens.
class GameProcess final {
 public:
  explicit GameProcess(std::vector<std::string> args) {
    args.insert(args.begin(), TIRVO_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (posix_spawn(&m_Pid, TIRVO_BINARY, nullptr, nullptr, argv.data(), environ) != 0) m_Pid = -1;
  }
  ~GameProcess() {
    if (m_Pid > 0 && !m_Status) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t Pid() const { return m_Pid; }
  // The exit status once the process ended within the time, else nullopt.
  std::optional<int> WaitExit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!m_Status && Clock::now() < end) {
      int status = 0;
      if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) m_Status = status;
      else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return m_Status;
  }

 private:
  pid_t m_Pid = -1;
  std::optional<int> m_Status;
};

template <typename F>
auto PollFor(std::chrono::milliseconds limit, F f) -> decltype(f()) {
  const auto end = Clock::now() + limit;
  for (;;) {
    auto r = f();
    if (r || Clock::now() >= end) return r;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

inline Picture Screenshot(const std::string& window, const std::string& path) {
  // import waits for ever on a window that goes away under it (a game quitting between two
  // looks), so each look is bounded; a missed one reads as an empty picture and callers poll.
  std::remove(path.c_str());
  Shell("timeout -k 1 5 import -window " + window + " png:" + path + " 2>/dev/null");
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Picture::DecodePng(bytes);
}

// The id of the process' visible window, or "" when none appears in time.
inline std::string FindWindow(pid_t pid) {
  auto found = PollFor(std::chrono::seconds(15), [&]() -> std::optional<std::string> {
    std::string id = Shell("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
    if (auto nl = id.find('\n'); nl != std::string::npos) id.resize(nl);
    if (id.empty()) return std::nullopt;
    return id;
  });
  return found.value_or("");
}

inline constexpr double VIEW_W = 320, VIEW_H = 568;

// The view as it lies in a screenshot of the window: letterboxed, centred.
struct ViewMap {
  double scale = 1, left = 0, top = 0;
  explicit ViewMap(const Picture& shot) {
    scale = std::min(shot.Width() / VIEW_W, shot.Height() / VIEW_H);
    left = (shot.Width() - VIEW_W * scale) / 2;
    top = (shot.Height() - VIEW_H * scale) / 2;
  }
  int X(double x) const { return static_cast<int>(std::lround(left + x * scale)); }
  int Y(double y) const { return static_cast<int>(std::lround(top + y * scale)); }
};

inline uint32_t ViewPixel(const Picture& shot, Point p) {
  const ViewMap m(shot);
  return shot.Pixel(m.X(p.x), m.Y(p.y)) & 0xFFFFFF;
}

inline void ClickView(const std::string& window, const ViewMap& m, Point view) {
  Shell("xdotool mousemove --window " + window + " " + std::to_string(m.X(view.x)) + " " +
        std::to_string(m.Y(view.y)) + " click 1");
}

inline void SendKey(const std::string& window, const std::string& key) {
  Shell("xdotool key --window " + window + " " + key);
}

// Play has begun once the stage shows a direction indicator: the arrow's dark ink crosses the
// middle of its disc. Until then the badge's own red cube can sit where the level's will.
inline bool PlayHasBegun(const Picture& shot) {
  if (shot.IsEmpty()) return false;
  for (int k = 1; k <= 6; ++k) {
    const uint32_t p = ViewPixel(shot, IndicatorPosition(k));
    if (((p >> 16) & 0xFF) < 0x90 && ((p >> 8) & 0xFF) < 0x90) return true;
  }
  return false;
}

// A real-window test: skipped without a display or the tools that drive the window, with a
// folder of its own for the game's data and screenshots, removed afterwards.
class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(std::string name, std::vector<const char*> tools = {"xdotool", "import"})
      : m_Name(std::move(name)), m_Tools(std::move(tools)) {}
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (the test suite gives one through Xvfb)";
    for (const char* tool : m_Tools)
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " missing";
    m_Dir = ::testing::TempDir() + "tirvo_" + m_Name + "_smoke_" + std::to_string(getpid());
    std::system(("mkdir -p " + m_Dir).c_str());
    m_Shot = m_Dir + "/shot.png";
  }
  void TearDown() override {
    if (!m_Dir.empty()) std::system(("rm -rf " + m_Dir).c_str());
  }

  std::string m_Dir;
  std::string m_Shot;

 private:
  std::string m_Name;
  std::vector<const char*> m_Tools;
};

}  // namespace tirvo::smoke
