// A level link handed from a second tirvo process: to a listener here, and to a real running game.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "desktop/LinkHandoff.h"

// Times a link from the start of a sending process until its receiver shows that it has it. One
// bench polls a listener in this process; the other starts a game and watches its trace lines
// through a pipe. Sender and receiver get the same temporary runtime and data folders, which keeps
// them apart from the user's own session. POSIX leaves it to the program to declare environ, which
// Spawn copies for its children.
extern char** environ;

namespace {

using namespace tirvo::desktop;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Folders {
  Folders() : root(fs::temp_directory_path() / ("tirvo-bench-handoff-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(root / "run" / "tirvo");
    // create_directories leaves the mode to the umask, for example 0755 with 022, while a runtime
    // folder is expected to be 0700.
    fs::permissions(root / "run", fs::perms::owner_all);
    fs::permissions(root / "run" / "tirvo", fs::perms::owner_all);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string Runtime() const { return (root / "run").string(); }
  std::string Data() const { return (root / "data").string(); }
  fs::path root;
};

// Starts tirvo with these words and its own runtime folder; stdout to `outFd` when given.
pid_t Spawn(const std::vector<std::string>& words, const std::string& runtime, int outFd = -1) {
  std::vector<std::string> args = {TIRVO_BINARY};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime, "SDL_AUDIODRIVER=dummy", "TIRVO_TRACE_LINKS=1"};
  // An inherited runtime folder or TIRVO_ setting is left out, so it cannot compete with the
  // values above. strncmp gives 0 on a match, which drops the entry.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) && std::strncmp(*e, "TIRVO_", 6)) env.emplace_back(*e);
  // These arrays point into the strings of args and env, so neither vector may change until the
  // spawn returns.
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, TIRVO_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Second process started -> the message read by a listener in this process.
void BM_HandoffToListener(benchmark::State& state) {
  Folders folders;
  std::string error;
  auto listener = LinkListener::Claim(folders.Runtime() + "/tirvo", folders.Data(), error);
  if (!listener) {
    state.SkipWithError(("cannot listen: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    const pid_t pid = Spawn({"--data-dir", folders.Data(), "tirvo://QUJD"}, folders.Runtime());
    bool got = false;
    while (!got && Clock::now() - start < std::chrono::seconds(10)) {
      got = !listener->Poll().empty();
      if (!got) usleep(200);
    }
    // The time is taken before the sender is reaped, so waiting for its exit is not counted.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    waitpid(pid, nullptr, 0);
    if (!got) state.SkipWithError("the link never arrived");
  }
}
BENCHMARK(BM_HandoffToListener)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Second process started -> the real game's trace line for the link (its tick took it).
void BM_HandoffToRunningGame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs an X display for the running game");
    return;
  }
  Folders folders;
  int fds[2];
  if (pipe(fds) != 0) return;
  const pid_t game = Spawn({"--data-dir", folders.Data(), "--exit-after-ms", "600000"}, folders.Runtime(), fds[1]);
  // With the parent's write end closed, the game's exit shows up as end of file, and waitLine
  // returns false at once rather than at its deadline.
  close(fds[1]);
  std::string pending;
  // Takes whole lines from pending and drops those that do not match. A line cut between two reads
  // stays there until its rest arrives, and lines after a match wait for the next call. The
  // deadline is absolute, so unrelated output does not extend it.
  auto waitLine = [&](const std::string& want, Clock::time_point until) {
    for (;;) {
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (line == want) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{fds[0], POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char b[512];
      const ssize_t n = read(fds[0], b, sizeof b);
      if (n <= 0) return false;
      pending.append(b, static_cast<size_t>(n));
    }
  };
  // Measured once the game is at its menu, so start-up is not counted.
  const bool ready = waitLine("links listening", Clock::now() + std::chrono::seconds(30));
  usleep(6000000);
  int n = 0;
  for (auto _ : state) {
    if (!ready) {
      state.SkipWithError("the game never listened");
      break;
    }
    // The number makes each link different, so a late line for QUJD3 cannot count as the arrival
    // of QUJD4.
    const std::string link = "tirvo://QUJD" + std::to_string(n++);
    const auto start = Clock::now();
    const pid_t pid = Spawn({"--data-dir", folders.Data(), link}, folders.Runtime());
    const bool got = waitLine("link " + link, start + std::chrono::seconds(10));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    waitpid(pid, nullptr, 0);
    if (!got) state.SkipWithError("the link never arrived");
  }
  // The game is reaped before the pipe closes and before folders is destroyed, so it does not
  // write to a pipe without a reader or lose its folders while running.
  kill(game, SIGTERM);
  waitpid(game, nullptr, 0);
  close(fds[0]);
}
BENCHMARK(BM_HandoffToRunningGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
