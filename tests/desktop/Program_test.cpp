// The tirvo program's command line as a player meets it: help, bad options, refused levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/Config.h"

namespace {

// Runs the built tirvo binary through the shell and judges it by exit status and printed text.
// RunTirvo assembles the command and captures both in a Result; the tests then expect 0 for
// success, 2 for refused input and 1 when the display cannot start. Most refusals must also be a
// single line, checked by counting newlines.
struct Result {
  int status;
  std::string out;  // stdout and stderr together
};

// env goes in front of the binary, so it can hold assignments or a wrapping command such as
// timeout. args is shell text and must carry its own quotes. The status stays -1 if popen fails or
// the shell does not exit normally.
Result RunTirvo(const std::string& args, const std::string& env = "") {
  Result r{-1, {}};
  const std::string cmd = "SDL_AUDIODRIVER=dummy " + env + " " + TIRVO_BINARY + " " + args + " 2>&1";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    // Output has been read to its end by now, so the child cannot be stuck on a full pipe while
    // pclose waits for it.
    const int s = pclose(p);
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }
  return r;
}

TEST(Program, HelpListsTheCommandLine) {
  const Result r = RunTirvo("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--level", "tirvo://CODE", "builtin:N", "--data-dir", "tirvo level", "F11", "Escape",
                           "--version", "TIRVO_TRACE_LINKS"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  const Result v = RunTirvo("--version");
  EXPECT_EQ(v.status, 0);
  // Compares the whole output, so a stray warning on stderr fails this too.
  EXPECT_EQ(v.out, "tirvo " + std::string(tirvo::config::VERSION) + "\n");
}

TEST(Program, BadInputExitsTwoWithOneLine) {
  for (const char* args : {"--bogus", "--level", "--level 'not a level code'", "--level /nonexistent/level.json",
                           "--exit-after-ms soon", "stray", "--level tirvo://notacode", "--level builtin:999",
                           "--exit-after-ms 0 --screenshot-on-exit /nonexistent/dir/shot.png"}) {
    const Result r = RunTirvo(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    // A reverse search limited to position 0 can match only at the start, which makes this a
    // prefix test.
    EXPECT_EQ(r.out.rfind("tirvo", 0), 0u) << r.out;
  }
}

TEST(Program, NoDisplayIsAClearMessageNotACrash) {
  // A driver name SDL does not know makes video start-up fail even on a machine that has a
  // display.
  const Result r = RunTirvo("--exit-after-ms 0", "SDL_VIDEODRIVER=nosuch");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("tirvo: cannot start the display"), std::string::npos) << r.out;
}

// With no display at all the game says so and ends, rather than running in SDL's invisible
// offscreen window until killed (the timeout's 124).
TEST(Program, NoDisplayAtAllEndsAtOnceWithOneLine) {
  for (const char* args : {"", "--level builtin:1"}) {
    // SDL_VIDEODRIVER is unset as well, since a value inherited from the test run would pick the
    // driver by itself.
    const Result r = RunTirvo(args, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10");
    EXPECT_EQ(r.status, 1) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    EXPECT_NE(r.out.find("tirvo: cannot start the display"), std::string::npos) << r.out;
  }
}

TEST(Program, LevelWordGoesToTheLevelTools) {
  const Result r = RunTirvo("level --help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: tirvo level"), std::string::npos) << r.out;
  EXPECT_EQ(RunTirvo("level nosuchcommand").status, 2);
}

std::string Fixture() { return std::string(TIRVO_SOURCE_DIR) + "/tests/smoke/corridor.json"; }

TEST(Program, LevelRenderWritesThePictureOrSaysWhyNot) {
  const std::string dir = ::testing::TempDir();
  // The process id keeps test runs going on at the same time from writing the same picture.
  const std::string out = dir + "tirvo_render_" + std::to_string(getpid()) + ".png";
  const Result ok = RunTirvo("level render " + Fixture() + " " + out);
  ASSERT_EQ(ok.status, 0) << ok.out;
  EXPECT_EQ(ok.out, out + " 640x1136\n");
  std::FILE* f = std::fopen(out.c_str(), "rb");
  ASSERT_TRUE(f);
  // Covers the 8-byte signature, the IHDR's length and type, and the width and height at offsets
  // 16 and 20. Zero filling gives the checks below defined bytes after a short read.
  unsigned char head[24] = {};
  EXPECT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
  std::fclose(f);
  std::remove(out.c_str());
  // PNG signature, then the IHDR's big-endian width and height.
  EXPECT_EQ(head[1], 'P');
  // The low two bytes are enough for these sizes: 2 * 256 + 128 = 640, and below 4 * 256 + 112 =
  // 1136.
  EXPECT_EQ((head[18] << 8) | head[19], 640);
  EXPECT_EQ((head[22] << 8) | head[23], 1136);

  // In order: no output path, a folder that does not exist, text that is no level, and one
  // argument too many.
  for (const std::string& args : {Fixture(), Fixture() + " /nonexistent/dir/x.png",
                                 std::string("'not a level' ") + out, Fixture() + " a.png b.png"}) {
    const Result r = RunTirvo("level render " + args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
  EXPECT_EQ(RunTirvo("level render --help").status, 0);
}

// Outside files that would block, never end or fill memory are refused with one line, at once.
TEST(Program, FilesThatCouldHangOrFloodAreRefused) {
  const std::string dir = ::testing::TempDir() + "tirvo_outside_" + std::to_string(getpid());
  // Nothing has the FIFO's other end open, so a plain blocking open of it would wait. The big file
  // is 5,000,000 '0' characters, above 4 MB whether counted in thousands or in 1024s.
  ASSERT_EQ(system(("mkdir -p " + dir + " && mkfifo " + dir + "/fifo && head -c 5000000 /dev/zero | tr '\\0' 0 > " +
                    dir + "/big").c_str()),
            0);
  const struct {
    std::string args;
    const char* reason;
  } cases[] = {
      {"level generate --random-file " + dir + "/fifo", "is a FIFO, not a file"},
      {"level generate --random-file /dev/zero", "is a device, not a file"},
      {"level generate --random-file " + dir, "is a folder, not a file"},
      {"level generate --random-file " + dir + "/big", "is larger than 4 MB"},
      {"level render " + Fixture() + " " + dir + "/fifo", "is a FIFO, not a file to write"},
      {"level render " + Fixture() + " /dev/full", "is a device, not a file to write"},
      {"--exit-after-ms 0 --screenshot-on-exit " + dir + "/fifo", "is a FIFO, not a file to write"},
  };
  for (const auto& c : cases) {
    // If the program hangs, timeout ends it with status 124, which fails the check for 2 instead
    // of stalling the suite.
    const Result r = RunTirvo(c.args, "timeout 20");
    EXPECT_EQ(r.status, 2) << c.args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.args << ": " << r.out;
  }
  system(("rm -rf " + dir).c_str());
}

// A terminal shown an argument sees its control characters escaped, not obeyed.
TEST(Program, ErrorLinesEscapeControlCharacters) {
  // printf makes the control characters; the shell passes them on as they are.
  for (const char* args : {"\"$(printf -- '--bogus\\033[2J')\"", "\"$(printf 'stray\\rover')\"",
                           "level generate \"$(printf -- '--x\\033]0;title\\007')\"", "level \"$(printf 'no\\033command')\""}) {
    const Result r = RunTirvo(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    // Stops before the last character, the line's own newline, which is below 0x20 too. The
    // unsigned cast keeps UTF-8 bytes from turning negative and being counted.
    EXPECT_EQ(std::count_if(r.out.begin(), r.out.end() - 1, [](char c) { return (unsigned char)c < 0x20; }), 0) << r.out;
    EXPECT_NE(r.out.find("\\x"), std::string::npos) << r.out;
  }
}

}  // namespace
