// Level links handed from a second tirvo process to the game already running on a data folder:
// real processes, real windows, the real socket.
#include "desktop/LinkHandoff.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

#include "codes/LevelCode.h"
#include "platform/Config.h"
#include "smoke/SmokeSupport.h"

namespace tirvo::desktop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A tirvo process with its own runtime folder; its standard output is read line by line.
class Tirvo final {
 public:
  Tirvo(const std::vector<std::string>& words, const std::string& runtimeDir) {
    std::vector<std::string> args = {TIRVO_BINARY};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtimeDir, "TIRVO_TRACE_LINKS=1", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
      if (!std::strchr(*e, '=') || (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) && std::strncmp(*e, "TIRVO_", 6)))
        env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawn(&m_Pid, TIRVO_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) m_Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    m_Out = fds[0];
    fcntl(m_Out, F_SETFL, O_NONBLOCK);
  }
  ~Tirvo() {
    if (m_Pid > 0 && !m_Status) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
    }
    if (m_Out >= 0) close(m_Out);
  }

  // Waits for a line of output equal to `line`; every line seen is kept in Seen().
  bool WaitFor(const std::string& line, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto end = Clock::now() + limit;
    for (;;) {
      for (size_t nl; (nl = m_Buffer.find('\n')) != std::string::npos;) {
        m_Seen.push_back(m_Buffer.substr(0, nl));
        m_Buffer.erase(0, nl + 1);
        if (m_Seen.back() == line) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{m_Out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char b[512];
      const ssize_t n = read(m_Out, b, sizeof b);
      if (n <= 0) return false;
      m_Buffer.append(b, static_cast<size_t>(n));
    }
  }
  const std::vector<std::string>& Seen() const { return m_Seen; }
  pid_t Pid() const { return m_Pid; }

  std::optional<int> WaitExit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!m_Status && Clock::now() < end) {
      int status = 0;
      if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      else usleep(10000);
    }
    return m_Status;
  }
  void Kill() {
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, nullptr, 0);
    m_Status = -1;
  }

 private:
  pid_t m_Pid = -1;
  int m_Out = -1;
  std::string m_Buffer;
  std::vector<std::string> m_Seen;
  std::optional<int> m_Status;
};

// Sends raw bytes to the socket as a peer would; returns the game's answer ("" for none).
std::string SendRaw(const std::string& path, const std::string& bytes) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    (void)send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    char b[256];
    for (ssize_t n; (n = read(fd, b, sizeof b)) > 0;) answer.append(b, static_cast<size_t>(n));
  }
  close(fd);
  return answer;
}

class LinkHandoff : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display for the running game's window";
    m_Root = fs::temp_directory_path() / ("tirvo-handoff-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Root);
    fs::create_directories(m_Root / "run");
    fs::permissions(m_Root / "run", fs::perms::owner_all);
    m_Runtime = (m_Root / "run").string();
    m_Data = (m_Root / "data").string();
  }
  void TearDown() override { fs::remove_all(m_Root); }

  std::string SocketPath() const { return HandoffSocketPath(m_Runtime + "/tirvo", m_Data); }
  std::unique_ptr<Tirvo> Game(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> words = {"--data-dir", m_Data, "--exit-after-ms", "60000"};
    words.insert(words.end(), extra.begin(), extra.end());
    return std::make_unique<Tirvo>(words, m_Runtime);
  }
  // A second process: it must hand its link over and end at once.
  std::optional<int> Second(const std::string& link) {
    Tirvo second({"--data-dir", m_Data, link}, m_Runtime);
    return second.WaitExit(std::chrono::seconds(30));
  }

  fs::path m_Root;
  std::string m_Runtime, m_Data;
};

TEST_F(LinkHandoff, TheRunningGameGetsTheLinkAndTheSecondProcessEnds) {
  auto first = Game();
  ASSERT_TRUE(first->WaitFor("links listening"));
  EXPECT_EQ(Second("TIRVO://QUI%3D/"), 0);
  EXPECT_TRUE(first->WaitFor("link tirvo://QUI=")) << ::testing::PrintToString(first->Seen());
  // Started with no link (a launcher), it still hands over rather than open a second game.
  EXPECT_EQ(Second("--fullscreen"), 0);
  EXPECT_TRUE(first->WaitFor("link "));

  // Too much is refused unread; the game listens on.
  EXPECT_EQ(SendRaw(SocketPath(), std::string(HANDOFF_MESSAGE_MAX + 100, 'a')), "refused too long\n");
  EXPECT_TRUE(first->WaitFor("link refused too long"));
  EXPECT_EQ(SendRaw(SocketPath(), "tirvo-handoff 1\nlink=x\nrun=/bin/sh\n"), "refused a field is missing\n");
  EXPECT_EQ(Second("tirvo://QUJD"), 0);
  EXPECT_TRUE(first->WaitFor("link tirvo://QUJD"));
}

TEST_F(LinkHandoff, APeerOfAnotherUserIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  auto first = Game();
  ASSERT_TRUE(first->WaitFor("links listening"));
  // Open the way for the other user, as a careless folder would; the peer check still holds.
  fs::permissions(m_Root, fs::perms::all);
  fs::permissions(m_Runtime, fs::perms::all);
  fs::permissions(m_Runtime + "/tirvo", fs::perms::all);
  fs::permissions(SocketPath(), fs::perms::all);
  const std::string message = *EncodeHandoffMessage({"tirvo://QUJD", "", ""});
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    _exit(SendRaw(SocketPath(), message).empty() ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no answer is given to another user";
  EXPECT_TRUE(first->WaitFor("link refused a peer of another user"));
  for (const std::string& line : first->Seen()) EXPECT_NE(line, "link tirvo://QUJD");
}

TEST_F(LinkHandoff, ACrashedGameLeavesNothingInTheWay) {
  auto crashed = Game();
  ASSERT_TRUE(crashed->WaitFor("links listening"));
  crashed->Kill();
  ASSERT_TRUE(fs::exists(SocketPath())) << "a killed game leaves its socket behind";

  // The next start finds no game behind the socket, becomes the game and holds its own link.
  auto next = Game({"tirvo://QUJD"});
  EXPECT_TRUE(next->WaitFor("links listening"));
  EXPECT_TRUE(next->WaitFor("link tirvo://QUJD"));
  EXPECT_EQ(Second("tirvo://QUI="), 0);
  EXPECT_TRUE(next->WaitFor("link tirvo://QUI="));

  // A game on another data folder shares nothing with it.
  Tirvo other({"--data-dir", m_Data + "-other", "--exit-after-ms", "60000"}, m_Runtime);
  EXPECT_TRUE(other.WaitFor("links listening"));
}

// Top-level windows from the bottom of the stack to the top (there is no window manager).
std::vector<unsigned long> Stacking() {
  std::vector<unsigned long> ids;
  std::istringstream lines(smoke::Shell("xwininfo -root -children 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("0x");
    if (at != std::string::npos && line.find("children") == std::string::npos)
      ids.push_back(std::stoul(line.substr(at), nullptr, 16));
  }
  // xwininfo lists the top first.
  return {ids.rbegin(), ids.rend()};
}

bool Above(unsigned long a, unsigned long b) {
  const std::vector<unsigned long> order = Stacking();
  const auto ia = std::find(order.begin(), order.end(), a), ib = std::find(order.begin(), order.end(), b);
  return ia != order.end() && ib != order.end() && ia > ib;
}

TEST_F(LinkHandoff, TheRunningGameComesToTheFrontAsItself) {
  if (!smoke::HaveTool("xwininfo") || !smoke::HaveTool("xprop")) GTEST_SKIP() << "needs xwininfo and xprop";
  auto game = Game();
  ASSERT_TRUE(game->WaitFor("links listening"));
  const std::string gameWindow = smoke::FindWindow(game->Pid());
  ASSERT_FALSE(gameWindow.empty());
  const std::string props = smoke::Shell("xprop -id " + gameWindow + " WM_CLASS _NET_WM_ICON | head -c 400");
  const std::string id(config::APP_ID);
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"" + id + "\", \"" + id + "\""), std::string::npos) << props;
  EXPECT_NE(props.find("Icon (128 x 128)"), std::string::npos) << props;

  // Another window opens over it; a link handed over brings the game back on top.
  Tirvo cover({"--level", "builtin:1", "--data-dir", m_Data + "-cover", "--exit-after-ms", "60000"}, m_Runtime);
  const std::string coverWindow = smoke::FindWindow(cover.Pid());
  ASSERT_FALSE(coverWindow.empty());
  const unsigned long g = std::stoul(gameWindow), c = std::stoul(coverWindow);
  ASSERT_TRUE(smoke::PollFor(std::chrono::seconds(10), [&] { return Above(c, g); }));
  EXPECT_EQ(Second("tirvo://QUJD"), 0);
  EXPECT_TRUE(game->WaitFor("link tirvo://QUJD"));
  EXPECT_TRUE(smoke::PollFor(std::chrono::seconds(10), [&] { return Above(g, c); }));
}

// The link opens the incoming-level panel over the menu, and the panel's level comes to play: a
// direction indicator's dark arrow shows where the menu had none.
TEST_F(LinkHandoff, ALinkOpensThePanelAndItPlays) {
  if (!smoke::HaveTool("xdotool") || !smoke::HaveTool("import")) GTEST_SKIP() << "xdotool or imagemagick missing";
  auto game = Game();
  ASSERT_TRUE(game->WaitFor("links listening"));
  const std::string window = smoke::FindWindow(game->Pid());
  ASSERT_FALSE(window.empty());
  const std::string shot = (m_Root / "shot.png").string();
  auto darkAt = [](const Picture& picture, int k) {
    if (picture.IsEmpty()) return false;
    const uint32_t p = smoke::ViewPixel(picture, IndicatorPosition(k));
    return ((p >> 16) & 0xFF) < 0x90 && ((p >> 8) & 0xFF) < 0x90;
  };
  // Past the loading picture, on the menu.
  std::this_thread::sleep_for(std::chrono::seconds(6));
  const Picture menu = smoke::Screenshot(window, shot);
  ASSERT_FALSE(menu.IsEmpty());

  const std::string link = "tirvo://" + encode("03B04R5;2;SP1Cpt>1Zb>9!robin");
  EXPECT_EQ(Second(link), 0);
  EXPECT_TRUE(game->WaitFor("link " + link));
  EXPECT_TRUE(smoke::PollFor(std::chrono::seconds(20), [&] {
    const Picture now = smoke::Screenshot(window, shot);
    for (int k = 1; k <= 6; ++k)
      if (!darkAt(menu, k) && darkAt(now, k)) return true;
    return false;
  })) << "the panel's level never came to play";
}

// Launchers show a busy cursor until the app they started says its window is up: the game
// says so for its own launch, and for the launch of a second process whose link it took.
TEST_F(LinkHandoff, LaunchersHearTheLaunchIsComplete) {
  if (!smoke::HaveTool("xev")) GTEST_SKIP() << "needs xev";
  const std::string events = (m_Root / "events.txt").string();
  const pid_t watcher = fork();
  if (watcher == 0) {
    const int fd = open(events.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    execlp("xev", "xev", "-root", "-event", "property", static_cast<char*>(nullptr));
    _exit(127);
  }
  usleep(500000);
  auto count = [&] {
    std::ifstream f(events);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t n = 0;
    for (size_t at = 0; (at = text.find("(_NET_STARTUP_INFO_BEGIN)", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  setenv("DESKTOP_STARTUP_ID", "first-launch_TIME0", 1);
  auto game = Game();
  unsetenv("DESKTOP_STARTUP_ID");
  ASSERT_TRUE(game->WaitFor("links listening"));
  EXPECT_TRUE(smoke::PollFor(std::chrono::seconds(20), [&] { return count() == 1; })) << count();

  setenv("DESKTOP_STARTUP_ID", "second-launch_TIME0", 1);
  EXPECT_EQ(Second("tirvo://QUJD"), 0);
  unsetenv("DESKTOP_STARTUP_ID");
  EXPECT_TRUE(smoke::PollFor(std::chrono::seconds(10), [&] { return count() == 2; })) << count();
  kill(watcher, SIGTERM);
  waitpid(watcher, nullptr, 0);
}

}  // namespace
}  // namespace tirvo::desktop
