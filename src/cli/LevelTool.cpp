// Dispatches `tirvo level SUBCOMMAND ...` and prints the overall help.
#include "cli/LevelTool.h"
#include "platform/OrdinaryFile.h"

#include <ostream>

namespace tirvo::cli {
namespace {

// Matches the first word after "level" against two tables of subcommands and hands the remaining
// words to the matching function, whose return value becomes the exit code. One table holds
// commands that need only their arguments and two streams; the other holds those that also take a
// QrCodec, which run only when the services carry one. The help text is built from the summaries
// in the same tables, so a row added to either is both runnable and listed.
struct Entry {
  const char* name;
  LevelCommand run;
  const char* summary;
};

constexpr Entry COMMANDS[] = {
    {"decode", LevelDecode, "decode CODE            print the level text and the record as JSON"},
    {"encode", LevelEncode, "encode TEXT            print the level code of a level text"},
    {"graph", LevelGraph, "graph LEVEL --json     print the standing places and links of a level"},
    {"play", LevelPlay, "play LEVEL --swipes L  replay swipes on the real stage, headless"},
    {"render", LevelRender, "render LEVEL OUT.png   draw the level at rest at 2x scale"},
    {"solve", LevelSolve, "solve LEVEL            print the minimal swipes and a path"},
    {"generate", LevelGenerate, "generate --seed N      print generated random levels as codes"},
    {"list", LevelList, "list --json            print every built-in level with its solution"},
};

// Kept apart from Entry because run takes the codec by reference: the dispatcher has to prove
// there is one before it can make the call.
struct CardEntry {
  const char* name;
  int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&, QrCodec&);
  const char* summary;
};

constexpr CardEntry CARD_COMMANDS[] = {
    {"card", LevelCard, "card LEVEL OUT.png     draw the level card (--name NAME)"},
    {"read-card", LevelReadCard, "read-card PICTURE      print the level code of a card's QR code"},
};

void PrintHelp(std::ostream& out) {
  out << "usage: tirvo level COMMAND [ARGS]\n\n"
         "LEVEL is a level code, a level link (tirvo://CODE), builtin:N (1-based) or a path to a\n"
         "JSON level record. Every command prints a one-line reason and exits 2 on bad input;\n"
         "`tirvo level COMMAND --help` describes one command and its output.\n\ncommands:\n";
  for (const Entry& e : COMMANDS) out << "  " << e.summary << "\n";
  for (const CardEntry& e : CARD_COMMANDS) out << "  " << e.summary << "\n";
}

}  // namespace

// Default services hold a null codec, so card and read-card end with exit code 2 through this
// overload while the other commands run as usual.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunLevelTool(args, out, err, LevelToolServices{});
}

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const LevelToolServices& services) {
  // The empty test comes first so that args[0] is not read from an empty list; the loops below
  // rely on it too. Asking for help is a success (0), giving no command is bad input (2), though
  // both print the same text.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(out);
    return args.empty() ? 2 : 0;
  }
  for (const Entry& e : COMMANDS)
    if (args[0] == e.name) return e.run({args.begin() + 1, args.end()}, out, err);
  for (const CardEntry& e : CARD_COMMANDS)
    if (args[0] == e.name) {
      // Checked after the name matched, so the user learns that the command exists but cannot run
      // here, and before the pointer is dereferenced below.
      if (!services.qr) {
        err << "tirvo level " << e.name << ": QR codes are not available in this build\n";
        return 2;
      }
      return e.run({args.begin() + 1, args.end()}, out, err, *services.qr);
    }
  err << "tirvo level: unknown command '" << Printable(args[0]) << "' (see tirvo level --help)\n";
  return 2;
}

}  // namespace tirvo::cli
