// The tirvo program's command line as a player meets it: help, bad options, refused levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Result {
  int status;
  std::string out;  // stdout and stderr together
};

Result RunTirvo(const std::string& args) {
  Result r{-1, {}};
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + TIRVO_BINARY + " " + args + " 2>&1";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int s = pclose(p);
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }
  return r;
}

TEST(Program, HelpListsTheCommandLine) {
  const Result r = RunTirvo("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--level", "tirvo://CODE", "builtin:N", "--data-dir", "tirvo level", "F11", "Escape"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(Program, BadInputExitsTwoWithOneLine) {
  for (const char* args : {"--bogus", "--level", "--level 'not a level code'", "--level /nonexistent/level.json",
                           "--exit-after-ms soon", "stray"}) {
    const Result r = RunTirvo(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    EXPECT_EQ(r.out.rfind("tirvo", 0), 0u) << r.out;
  }
}

TEST(Program, LevelWordGoesToTheLevelTools) {
  const Result r = RunTirvo("level --help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: tirvo level"), std::string::npos) << r.out;
  EXPECT_EQ(RunTirvo("level nosuchcommand").status, 2);
}

}  // namespace
