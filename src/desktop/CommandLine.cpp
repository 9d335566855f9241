// Parses the game's command line; `tirvo level ...` is handed on untouched.
#include "desktop/CommandLine.h"

#include <charconv>
#include <cstdlib>

#include "codes/IncomingLink.h"
#include "platform/Config.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::desktop {
namespace {

// Turns the words after the program name into one GameOptions value, or into a one-line reason why
// they cannot be used. ParseCommandLine starts from the defaults, with the folder from
// DefaultDataDir, then walks the words once from left to right; the first bad word ends the parse.
// Numbers pass through ParseNonNegative before their own range checks. Levels and links are stored
// as text, so whether they can be played is for the caller to find out.
bool ParseNonNegative(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text has to be used up: "12ms" stops at the "m", so ptr is short of end and it is
  // refused. Empty text, a leading space or "+", and a number too big for int64_t fail as well.
  // out may hold a negative number after a failure.
  return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

std::string DefaultDataDir() {
  // A variable that is set but empty counts as not set; otherwise an empty XDG_DATA_HOME would
  // give "/tirvo" at the root of the disk.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tirvo";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tirvo";
  // A relative path, so with neither variable the data lands in the folder the game was started
  // from.
  return "tirvo-data";
}

// One string literal in adjacent pieces, so the pointer stays valid for the whole run and the
// caller frees nothing. The 1-120 range and the default folder are written out by hand here;
// change them together with ParseCommandLine and DefaultDataDir.
const char* HelpText() {
  return "usage: tirvo [OPTIONS] [tirvo://CODE]\n"
         "       tirvo level COMMAND [ARGS]   (see tirvo level --help)\n"
         "\n"
         "Starts the game, from the main menu. One game runs per data folder: started\n"
         "again, tirvo hands its level link (tirvo://CODE, the scheme in any case, as\n"
         "browsers and chats pass it) to the game already running, brings that game's\n"
         "window to the front and exits 0. With no game running it starts one, which\n"
         "opens the link once the main menu shows.\n"
         "\n"
         "options:\n"
         "  --level LEVEL              play LEVEL: a level code, a level link (tirvo://CODE),\n"
         "                             builtin:N (1-based) or a path to a JSON level record;\n"
         "                             a level that cannot be played prints why and exits 2\n"
         "  --data-dir DIR             keep the game's data in DIR\n"
         "                             (default $XDG_DATA_HOME/tirvo or ~/.local/share/tirvo)\n"
         "  --fullscreen               start in fullscreen (F11 toggles it while playing)\n"
         "  --exit-after-ms MS         quit on its own after MS milliseconds of play\n"
         "  --screenshot-on-exit FILE  write the last frame as a PNG when the game ends\n"
         "  --version                  print the version\n"
         "  -h, --help                 print this text\n"
         "\n"
         "testing aids:\n"
         "  --script-complete-levels N\n"
         "                             no window: start the game against the data folder,\n"
         "                             complete up to N campaign levels in order and print\n"
         "                             \"completed LEVEL\" after each score write on disk\n"
         "                             (\"write failed LEVEL\" when it failed; first a line\n"
         "                             \"save: WHAT\" when the save file had to be mended or\n"
         "                             cannot be written)\n"
         "  --script-first-level L     begin those completions at level L (1-120), wrapping\n"
         "  TIRVO_TRACE_STARTUP=1      print when the first frame, the cube pictures and\n"
         "                             the main menu were ready (wall-clock milliseconds)\n"
         "  TIRVO_TRACE_LINKS=1        print \"links listening\" once this game takes links,\n"
         "                             \"link LINK\" for each one it is handed, and\n"
         "                             \"link refused REASON\" for each hand-off it turns down\n"
         "  TIRVO_NEWS_URL, TIRVO_PROBE_URL, TIRVO_STORE_URL\n"
         "                             use these addresses for the news file, the network\n"
         "                             probe and the store page\n"
         "  TIRVO_CAMERA_FOLDER=DIR    the card reader's camera plays the PNG and JPEG\n"
         "                             pictures in DIR, by name, over and over\n"
         "\n"
         "keys:\n"
         "  Q W E / A S D, numpad 7 8 9 / 1 2 3   roll up-left, up, up-right /\n"
         "                                        down-left, down, down-right\n"
         "  Escape, mouse back button             back (on the main menu and the level\n"
         "                                        window it leaves the game)\n"
         "  Tab, Shift+Tab, arrow keys            move the focus ring over the buttons\n"
         "                                        (the editor's cell in its first steps)\n"
         "  Enter, Space                          press the button the ring is on\n"
         "  F11                                   fullscreen on and off\n"
         "  mouse drag or touch swipe             roll toward the swipe; a tap rolls toward it\n"
         "\n"
         "exit status: 0 when the game ends normally or the link was handed to the\n"
         "running game, 2 on a bad command line or level, 1 when the window cannot be\n"
         "opened or the running game does not take the link.\n";
}

std::optional<GameOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  GameOptions o;
  o.dataDir = DefaultDataDir();
  // "level" counts as a command in first place only; after an option it is an unexpected argument.
  // The words behind it are not checked here, so `tirvo level --help` reaches the level tool's own
  // help.
  if (!args.empty() && args[0] == "level") {
    o.action = GameOptions::Action::LevelTool;
    o.toolArgs.assign(args.begin() + 1, args.end());
    return o;
  }
  // Takes the word after option i and moves i onto it, so the loop's own step then passes both:
  // with "--level builtin:3" at 0 and 1, i becomes 1 here and 2 at the next turn. The value is
  // taken as it stands, even when it begins with a dash.
  auto value = [&](size_t& i, std::string& out) {
    if (i + 1 >= args.size()) {
      error = "option " + Printable(args[i]) + " needs a value (see tirvo --help)";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "-h" || a == "--help") {
      // Parsing goes on after help is asked for, so a bad word later in the line is still reported
      // as an error.
      o.action = GameOptions::Action::Help;
    } else if (a == "--version") {
      // Help wins over the version in either order: a later --help overwrites Version, and this
      // test keeps a later --version from overwriting Help.
      if (o.action != GameOptions::Action::Help) o.action = GameOptions::Action::Version;
    } else if (a == "--level") {
      if (!value(i, v)) return std::nullopt;
      // --level and a bare link share one slot, so two of either kind, or one of each, are
      // refused. The loader therefore never has to choose between them.
      if (o.level || o.link) {
        error = "only one level can be played at a time";
        return std::nullopt;
      }
      o.level = v;
    } else if (a == "--data-dir") {
      if (!value(i, v)) return std::nullopt;
      if (v.empty()) {
        error = "--data-dir needs a folder name";
        return std::nullopt;
      }
      // Replaces the default set at the top; when the option is repeated, the last folder wins.
      o.dataDir = v;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--exit-after-ms") {
      if (!value(i, v)) return std::nullopt;
      int64_t ms = 0;
      if (!ParseNonNegative(v, ms)) {
        error = "--exit-after-ms needs a whole number of milliseconds, not '" + Printable(v) + "'";
        return std::nullopt;
      }
      o.exitAfterMs = ms;
    } else if (a == "--script-complete-levels") {
      if (!value(i, v)) return std::nullopt;
      int64_t n = 0;
      // The upper limit keeps the cast to int below from losing anything. Zero is accepted and
      // still sets the option, which is enough to choose the scripted run without a window.
      if (!ParseNonNegative(v, n) || n > 1000000) {
        error = "--script-complete-levels needs a whole number of levels, not '" + Printable(v) + "'";
        return std::nullopt;
      }
      o.scriptCompleteLevels = static_cast<int>(n);
    } else if (a == "--script-first-level") {
      if (!value(i, v)) return std::nullopt;
      int64_t n = 0;
      // ParseNonNegative lets 0 through, but levels count from 1, so the lower end needs its own
      // test.
      if (!ParseNonNegative(v, n) || n < 1 || n > 120) {
        error = "--script-first-level needs a level from 1 to 120, not '" + Printable(v) + "'";
        return std::nullopt;
      }
      o.scriptFirstLevel = static_cast<int>(n);
    } else if (a == "--screenshot-on-exit") {
      if (!value(i, v)) return std::nullopt;
      o.screenshotOnExit = v;
    } else if (HasLinkScheme(a)) {
      if (o.level || o.link) {
        error = "only one level can be played at a time";
        return std::nullopt;
      }
      o.link = a;
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option '" + Printable(a) + "' (see tirvo --help)";
      return std::nullopt;
    } else {
      error = "unexpected argument '" + Printable(a) + "' (see tirvo --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace tirvo::desktop
