// `tirvo level render`: a level as the player first sees it, drawn headless at 2x scale.
#include <fstream>
#include <ostream>

#include "cli/LevelArgument.h"
#include "cli/LevelTool.h"
#include "cli/PngFile.h"
#include "shell/LevelWindowApp.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Draws a level at rest into a PNG file. LevelRender loads the level, opens the output, renders
// the picture at this scale and writes it. The scale fixes the size named in the help: 320 x 568
// units times 2 gives 640 x 1136 pixels, so the help must change along with it.
constexpr int RENDER_SCALE = 2;

void PrintRenderHelp(std::ostream& out) {
  out << "usage: tirvo level render LEVEL OUT.png\n\n"
         "Draws LEVEL as the player sees it at rest, before the first move: the 320 x 568 view\n"
         "at 2x scale (a 640 x 1136 PNG), the stage 50 units below the top, the cube on its\n"
         "start, the goal marker and the indicators of the directions open from the start.\n"
         "The level is built and faded in on a virtual clock, so the picture is the same on\n"
         "every run. Prints \"OUT.png 640x1136\" when done.\n\n"
         "LEVEL is a level code, a level link (tirvo://CODE), builtin:N or a JSON level record.\n"
         "A level that cannot be played, or a file that cannot be written, prints a one-line\n"
         "reason and exits 2.\n";
}

}  // namespace

// A help flag in either position wins over the count check, so it works with any number of
// arguments.
int LevelRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      PrintRenderHelp(out);
      return 0;
    }
  if (args.size() != 2) {
    err << "tirvo level render: needs LEVEL and OUT.png (see tirvo level render --help)\n";
    return 2;
  }
  LevelRecord record;
  std::string error;
  // Loaded before the output is opened, so a LEVEL that does not load leaves the output path
  // alone.
  if (!LoadLevelArgument(args[0], record, error)) {
    err << "tirvo level render: " << error << "\n";
    return 2;
  }
  // Open the file first so a bad path is reported before any drawing.
  std::ofstream file;
  if (!OpenPngFile(args[1], file, error)) {
    err << "tirvo level render: " << error << "\n";
    return 2;
  }
  const Picture picture = RenderLevelAtRest(record, RENDER_SCALE);
  // Covers failures that show up only while writing, after the path itself has opened well.
  if (!WritePng(picture, file)) {
    err << "tirvo level render: cannot write '" << Printable(args[1]) << "'\n";
    return 2;
  }
  // The size comes from the picture, not from constants, so the line reports what was really
  // drawn.
  out << args[1] << " " << picture.Width() << "x" << picture.Height() << "\n";
  return 0;
}

}  // namespace tirvo::cli
