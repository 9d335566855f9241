// Helpers for driving the real game in an X window: the process, its window, screenshots, polling.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
  Shell("import -window " + window + " png:" + path + " 2>/dev/null");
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

}  // namespace tirvo::smoke
