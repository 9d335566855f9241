// `tirvo level encode TEXT`: the level code of a level text.
#include <ostream>

#include "cli/LevelTool.h"
#include "codes/LevelCode.h"

namespace tirvo::cli {
namespace {

// Encodes a level text as a level code after checking that it parses. LevelEncode uses the parser
// only as a gate and encodes the argument itself, so the text goes into the code exactly as typed
// and is not rebuilt from the parsed record.
constexpr const char* HELP =
    "usage: tirvo level encode TEXT\n\n"
    "TEXT is a level text such as 14R21F4C4z8^10!abc: start column, row and face, goal column,\n"
    "row and face, the cell list, \"!\" and the creator's name. Prints its level code (Base64,\n"
    "one line) on stdout; prefix it with tirvo:// for a level link. A TEXT whose first six\n"
    "characters are not digit, digit, face, digit, digit, face cannot be read back and is\n"
    "refused with exit 2.\n";

}  // namespace

int LevelEncode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << HELP;
    return 0;
  }
  if (args.size() != 1) {
    err << "tirvo level encode: expected one TEXT (see tirvo level encode --help)\n";
    return 2;
  }
  // Parsing needs a record and a creator line to fill; both are dropped once the check has passed.
  LevelRecord scratch = EmptyEditorRecord();
  std::string creatorLine;
  // Without this check a text that cannot be read back would still get a code. 14R21F passes with
  // start column 1, row 4, face R and goal column 2, row 1, face F.
  if (!ParseLevelText(args[0], scratch, creatorLine)) {
    err << "tirvo level encode: not a level text: it must start with digit, digit, face, digit, digit, face"
           " (like 14R21F)\n";
    return 2;
  }
  out << encode(args[0]) << "\n";
  return 0;
}

}  // namespace tirvo::cli
