// The game's command line: options, level links, the level tool hand-off and bad input.
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace tirvo::desktop {
namespace {

// Every test parses through here, so the rule that a result comes back exactly when the error is
// empty is checked on each call.
std::optional<GameOptions> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto o = ParseCommandLine(args, error);
  if (errorOut) *errorOut = error;
  EXPECT_EQ(o.has_value(), error.empty()) << error;
  return o;
}

TEST(CommandLine, OptionsAndLevelSources) {
  auto o = Parse({"--level", "builtin:3", "--data-dir", "/tmp/d", "--exit-after-ms", "1500",
                  "--screenshot-on-exit", "s.png", "--fullscreen"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->action, GameOptions::Action::Play);
  EXPECT_EQ(o->level, "builtin:3");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->exitAfterMs, 1500);
  EXPECT_EQ(o->screenshotOnExit, "s.png");
  EXPECT_TRUE(o->fullscreen);

  // A link as the desktop hands it over goes to the game, not to the level window.
  for (const char* word : {"tirvo://ABC", "TIRVO://ABC%3D/"}) {
    auto link = Parse({word});
    ASSERT_TRUE(link);
    // The link is kept letter for letter: the capitals, the %3D and the trailing slash are not
    // cleaned up at this stage.
    EXPECT_EQ(link->link, word);
    EXPECT_FALSE(link->level);
  }
  EXPECT_EQ(Parse({"--version"})->action, GameOptions::Action::Version);

  auto bare = Parse({});
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->level);
  // Without --data-dir the parser fills in a default folder, so callers need not handle an empty
  // one.
  EXPECT_FALSE(bare->dataDir.empty());
}

TEST(CommandLine, LevelToolTakesEveryWordAfterIt) {
  // Once "level" is seen, even --help and --bogus are passed on unread; as the game's own options,
  // --bogus would be an error.
  auto o = Parse({"level", "render", "--help", "--bogus"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->action, GameOptions::Action::LevelTool);
  EXPECT_EQ(o->toolArgs, (std::vector<std::string>{"render", "--help", "--bogus"}));
}

TEST(CommandLine, DataDirFollowsXdg) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may make the pointer from getenv invalid.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(DefaultDataDir(), "/x/data/tirvo");
  // A variable that was not set is removed again, as an empty value is not the same as none.
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

TEST(CommandLine, BadInputGivesOneLineReason) {
  // Besides unknown words and missing values, these cover a level named twice, in any mix of
  // option and link, and first levels 0 and 121, just outside the 120 levels.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--level"},
      {"--level", "a", "--level", "b"},
      {"--level", "a", "tirvo://b"},
      {"tirvo://a", "tirvo://b"},
      {"--exit-after-ms", "soon"},
      {"--exit-after-ms", "-5"},
      {"--data-dir", ""},
      {"--script-first-level", "0"},
      {"--script-first-level", "121"},
      {"play"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tirvo::desktop
