// The game's own command line: what to play, where data lives, and the testing aids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tirvo::desktop {

struct GameOptions {
  enum class Action { Play, Help, Version, LevelTool };
  Action action = Action::Play;
  std::optional<std::string> level;     // LEVEL argument (code, link, builtin:N, JSON path)
  std::optional<std::string> link;      // a level link for the game, as the desktop hands it over
  std::string dataDir;                  // resolved even when not given
  bool fullscreen = false;
  std::optional<int64_t> exitAfterMs;   // quit on its own after this much game time
  std::optional<std::string> screenshotOnExit;  // PNG of the last composed frame
  std::vector<std::string> toolArgs;    // the words after "level"
  std::optional<int> scriptCompleteLevels;  // testing aid: headless completions, no window
  int scriptFirstLevel = 1;                 // where those completions begin (1-based, wrapping)
};

// The default data folder: $XDG_DATA_HOME/tirvo, else $HOME/.local/share/tirvo, else ./tirvo-data.
std::string DefaultDataDir();

// Parses argv[1..]. On a bad command line returns nullopt with a one-line reason in error.
std::optional<GameOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The stable text of `tirvo --help`.
const char* HelpText();

}  // namespace tirvo::desktop
