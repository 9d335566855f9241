// Killing the game at random moments never loses a level it reported completed, nor the database.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "desktop/SqliteStore.h"
#include "shell/AppShell.h"
#include "shell/PlayerPrefs.h"

extern char** environ;

namespace tirvo::desktop {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

struct DriverRun {
  std::set<int> completed;  // levels reported completed before it ended or was killed
  bool finished = false;    // it printed "done"
  Clock::duration firstWrite{};  // when the first report arrived
  Clock::duration end{};         // when its output ended
};

// When to kill a run: `delay` after its `afterReports`-th completion report (0: after start).
// Aiming by reports rather than by clock keeps the kills among the writes however loaded the
// machine is; the delay puts them anywhere in and between the writes that follow.
struct Kill {
  size_t afterReports = 0;
  std::chrono::microseconds delay{0};
};

// Runs the completion driver, killed as `kill` says (none: let it finish).
DriverRun RunDriver(const std::string& dataDir, std::optional<Kill> kill, const std::string& levels = "200",
                    const std::string& firstLevel = "1") {
  DriverRun run;
  const Clock::time_point started = Clock::now();
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  std::vector<std::string> args = {TIRVO_BINARY, "--data-dir", dataDir, "--script-complete-levels", levels,
                                   "--script-first-level", firstLevel};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, TIRVO_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFd[1]);
  if (spawned != 0) {
    close(pipeFd[0]);
    return run;
  }
  std::thread killer;
  auto arm = [&] {
    killer = std::thread([pid, delay = kill->delay] {
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
    });
  };
  if (kill && kill->afterReports == 0) arm();
  // Everything the driver printed before it died is in the pipe; read to its end.
  std::string text;
  char buffer[4096];
  ssize_t n;
  size_t reports = 0;
  while ((n = read(pipeFd[0], buffer, sizeof buffer)) > 0) {
    if (text.empty()) run.firstWrite = Clock::now() - started;
    const size_t from = text.size();
    text.append(buffer, static_cast<size_t>(n));
    for (size_t i = from; i < text.size(); ++i) reports += text[i] == '\n';
    if (kill && !killer.joinable() && reports >= kill->afterReports) arm();
  }
  run.end = Clock::now() - started;
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (killer.joinable()) killer.join();

  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // a line cut off by the kill was never reported
    const std::string line = text.substr(start, end - start);
    if (line.rfind("completed ", 0) == 0) run.completed.insert(std::stoi(line.substr(10)));
    if (line == "done") run.finished = true;
    start = end + 1;
  }
  return run;
}

std::optional<std::vector<double>> StoredScores(const fs::path& db, bool& damaged) {
  SqliteStore store(db);
  damaged = !store.IsOpen() || store.TakeNotice() != StoreNotice::None;
  return prefs::ParseScoreList(store.Read(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or(""));
}

TEST(CrashSafety, KilledRunsKeepEveryReportedCompletion) {
  const fs::path dir = fs::temp_directory_path() / ("tirvo-crash-" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  std::uniform_int_distribution<int> startupUs(0, 400000);

  std::set<int> reported;
  int killedMidWay = 0;
  // A few dozen kills, and more while too few of them have landed among the writes.
  for (int round = 0; round < 30 || (killedMidWay < 8 && round < 90); ++round) {
    // Among the writes still to come (every fifth run during start-up, when the stores are
    // opened and created); a run with one level left is let finish, which begins a new round.
    const size_t remaining = 120 - reported.size();
    std::optional<Kill> kill;
    if (round % 5 == 4) {
      kill = Kill{0, std::chrono::microseconds(startupUs(rng))};
    } else if (remaining > 1) {
      kill = Kill{std::uniform_int_distribution<size_t>(1, remaining - 1)(rng), std::chrono::microseconds(delayUs(rng))};
    }
    const DriverRun run = RunDriver(dir.string(), kill);
    reported.insert(run.completed.begin(), run.completed.end());
    killedMidWay += !run.finished && !run.completed.empty();

    bool damaged = true;
    const auto scores = StoredScores(dir / "tirvo.db", damaged);
    EXPECT_FALSE(damaged) << "round " << round;
    if (!reported.empty()) {
      ASSERT_TRUE(scores) << "round " << round;
      for (int level : reported) EXPECT_EQ((*scores)[level - 1], 1.0) << "round " << round << ", level " << level;
    }
    if (run.finished) {
      // Everything is completed: begin again on a fresh folder.
      fs::remove_all(dir);
      reported.clear();
    }
  }
  // The kills must really have landed among the writes for this to say anything.
  EXPECT_GE(killedMidWay, 8);

  // Whatever the kills left, a last undisturbed run completes the rest and the database is whole.
  const DriverRun last = RunDriver(dir.string(), std::nullopt);
  EXPECT_TRUE(last.finished);
  bool damaged = true;
  const auto scores = StoredScores(dir / "tirvo.db", damaged);
  EXPECT_FALSE(damaged);
  ASSERT_TRUE(scores);
  EXPECT_EQ(std::count(scores->begin(), scores->begin() + 120, 1.0), 120);
  fs::remove_all(dir);
}

// Two games on one data folder complete levels at once, each from its own end of the campaign:
// neither may undo a completion the other reported saved.
TEST(CrashSafety, TwoProcessesOnOneFolderKeepEachOthersCompletions) {
  const fs::path dir = fs::temp_directory_path() / ("tirvo-two-" + std::to_string(getpid()));
  for (int trial = 0; trial < 6; ++trial) {
    fs::remove_all(dir);
    ASSERT_TRUE(RunDriver(dir.string(), std::nullopt, "0").finished);  // both find the same database
    DriverRun a, b;
    std::thread first([&] { a = RunDriver(dir.string(), std::nullopt, "60", "1"); });
    b = RunDriver(dir.string(), std::nullopt, "60", "61");
    first.join();
    EXPECT_TRUE(a.finished && b.finished) << "trial " << trial;
    bool damaged = true;
    const auto scores = StoredScores(dir / "tirvo.db", damaged);
    EXPECT_FALSE(damaged);
    ASSERT_TRUE(scores);
    std::set<int> reported = a.completed;
    reported.insert(b.completed.begin(), b.completed.end());
    EXPECT_EQ(reported.size(), 120u) << "trial " << trial;
    for (int level : reported) EXPECT_EQ((*scores)[level - 1], 1.0) << "trial " << trial << ", level " << level;
  }
  fs::remove_all(dir);
}

std::string RunScripted(const std::string& args) {
  std::string out;
  if (FILE* p = popen((std::string(TIRVO_BINARY) + " " + args + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The scripted mode says what start-up did with a damaged save before it plays on.
TEST(CrashSafety, DamagedSaveIsReportedAndPlayGoesOn) {
  const fs::path dir = fs::temp_directory_path() / ("tirvo-damaged-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "tirvo.db", std::ios::binary) << std::string(5000, 'x'); }
  const std::string out = RunScripted("--data-dir " + dir.string() + " --script-complete-levels 1");
  EXPECT_EQ(out.rfind("save: a damaged save file was copied aside to " + (dir / "tirvo.db.corrupt-1").string() +
                          "; 0 values were kept\ncompleted 1\ndone\n", 0), 0u) << out;
  EXPECT_EQ(fs::file_size(dir / "tirvo.db.corrupt-1"), 5000u);
  fs::remove_all(dir);
}

// Runs the driver as a user who may read the data folder but not write to it (root ignores the
// rights, so a root test run drops to nobody for the child alone).
std::string RunDriverWithoutRights(const fs::path& dir, const std::string& levels) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return "";
  const bool root = geteuid() == 0;
  if (!root) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), fs::perms::owner_read);
  }
  std::vector<std::string> args = {TIRVO_BINARY, "--data-dir", dir.string(), "--script-complete-levels", levels};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    close(pipeFd[0]);
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(127);
    execve(TIRVO_BINARY, argv.data(), environ);
    _exit(127);
  }
  close(pipeFd[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFd[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!root) fs::permissions(dir, fs::perms::owner_all);
  return out;
}

// A data folder the game may only read: the progress shows, every write fails and says so, and
// nothing in the folder changes.
TEST(CrashSafety, ReadOnlyDataFolderShowsTheProgressAndChangesNothing) {
  const fs::path dir = fs::temp_directory_path() / ("tirvo-read-only-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_TRUE(RunDriver(dir.string(), std::nullopt, "5").finished);
  const auto listing = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  };
  const auto before = listing();
  ASSERT_EQ(before.count("tirvo.db"), 1u);
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);

  const std::string out = RunDriverWithoutRights(dir, "2");
  EXPECT_NE(out.find("save: the save file cannot be written now"), std::string::npos) << out;
  // Levels 1 to 5 were read: the driver goes on at level 6.
  EXPECT_NE(out.find("\nwrite failed 6\nwrite failed 7\ndone\n"), std::string::npos) << out;
  EXPECT_TRUE(listing() == before);
  fs::remove_all(dir);
}

// A data folder that cannot exist: every write fails, the driver says so for each level and
// the program still ends normally.
TEST(CrashSafety, UnusableDataFolderFailsEachWriteAndCarriesOn) {
  const fs::path file = fs::temp_directory_path() / ("tirvo-not-a-dir-" + std::to_string(getpid()));
  { std::ofstream(file) << "x"; }
  const std::string cmd = std::string(TIRVO_BINARY) + " --data-dir " + (file / "data").string() +
                          " --script-complete-levels 3 2>&1";
  std::string out;
  int status = -1;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int s = pclose(p);
    status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }
  fs::remove(file);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("cannot make the data folder"), std::string::npos) << out;
  for (const char* line : {"write failed 1\n", "write failed 2\n", "write failed 3\n", "done\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  EXPECT_EQ(out.find("completed"), std::string::npos) << out;
}

}  // namespace
}  // namespace tirvo::desktop
