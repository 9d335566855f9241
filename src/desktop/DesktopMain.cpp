// Chooses what the program does from its command line and runs it.
#include "desktop/DesktopMain.h"

#include <fstream>
#include <ostream>

#include "cli/LevelArgument.h"
#include "cli/LevelTool.h"
#include "cli/PngFile.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopWindow.h"
#include "desktop/GameMain.h"
#include "desktop/ZxingQrCodec.h"
#include "engine/BuiltinLevels.h"
#include "platform/Config.h"
#include "shell/LevelWindowApp.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::desktop {
namespace {


}  // namespace

// Maps the parsed command line to one of the program's runs and its result to an exit code. Help,
// version and the level tool return first, then the scripted run; what is left opens a window,
// either the full game or, with --level, a window for that level alone. The screenshot path is
// checked before either window opens. Bad input found here gives 2, and a failed window or
// screenshot in the single-level run gives 1.
int RunTirvo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto options = ParseCommandLine(args, error);
  if (!options) {
    err << "tirvo: " << error << "\n";
    return 2;
  }
  switch (options->action) {
    case GameOptions::Action::Help:
      out << HelpText();
      return 0;
    case GameOptions::Action::Version:
      out << "tirvo " << config::VERSION << "\n";
      return 0;
    case GameOptions::Action::LevelTool: {
      ZxingQrCodec qr;
      return cli::RunLevelTool(options->toolArgs, out, err, cli::LevelToolServices{&qr});
    }
    case GameOptions::Action::Play:
      break;
  }

  // Tests whether the option was given, not its number, so a count of 0 also ends here.
  if (options->scriptCompleteLevels) return RunScriptedCompletions(*options, *options->scriptCompleteLevels, out, err);

  // A screenshot path that cannot be written is found out now, not after the game.
  if (options->screenshotOnExit) {
    // A FIFO or a device is refused before anything opens it: opening could block.
    if (!WritableAsOrdinaryFile(*options->screenshotOnExit, error)) {
      err << "tirvo: --screenshot-on-exit: " << error << "\n";
      return 2;
    }
    // Append mode creates a missing file but leaves an existing picture as it is; plain output
    // mode would empty it before there is a new one to write.
    if (!std::ofstream(*options->screenshotOnExit, std::ios::binary | std::ios::app)) {
      err << "tirvo: cannot write the screenshot to '" << Printable(*options->screenshotOnExit) << "'\n";
      return 2;
    }
  }
  // A link from the command line goes this way too, since the parser never lets it stand beside a
  // level.
  if (!options->level) return RunGame(*options, out, err);

  LevelRecord record = DemoLevel();
  if (options->level && !cli::LoadLevelArgument(*options->level, record, error)) {
    err << "tirvo: " << error << "\n";
    return 2;
  }

  // Looks at the argument as typed: "builtin:3" keeps its recorded placement, while a code, link
  // or file is centred.
  const bool builtin = options->level->rfind("builtin:", 0) == 0;
  LevelWindowApp app(record, nullptr, builtin ? LevelPlacement::AsRecorded : LevelPlacement::Centred);
  WindowOptions window;
  window.fullscreen = options->fullscreen;
  window.exitAfterMs = options->exitAfterMs;
  if (!RunWindow(app, window, error)) {
    err << "tirvo: " << error << "\n";
    return 1;
  }
  // app outlives the window, so its frame can still be read after RunWindow has returned.
  if (options->screenshotOnExit && !cli::WritePngFile(app.Frame(), *options->screenshotOnExit, error)) {
    err << "tirvo: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tirvo::desktop
