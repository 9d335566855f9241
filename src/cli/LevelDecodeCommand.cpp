// `tirvo level decode CODE`: the level text and the record a level code holds.
#include <ostream>

#include "cli/LevelTool.h"
#include "engine/LevelValidation.h"
#include "codes/LevelCode.h"
#include "codes/LevelRecordJson.h"

namespace tirvo::cli {
namespace {

// Turns a level code or link back into its level text and a JSON record. LevelDecode finds the
// code in the argument, decodes it, parses the text into an editor record, prints both and only
// then asks whether the level can be played. Exit 2 therefore comes either with nothing on stdout
// or with the full output there and the reason on stderr.
constexpr const char* HELP =
    "usage: tirvo level decode CODE\n\n"
    "CODE is a level code or a level link (tirvo://CODE). Prints two things on stdout:\n"
    "  line 1   the level text (start, goal, cell list, \"!\" and the creator's name);\n"
    "           control characters are shown as '?' so it stays one line\n"
    "  then     the level record as JSON, as the play-by-code screen fills it, with\n"
    "           \"creator\" holding the name after \"!\" when there is one\n"
    "Exits 0 when the level can be played. A code that does not read prints\n"
    "\"invalid code. try another one\" on stderr and exits 2; a code that reads but cannot be\n"
    "played prints its text and record, then the reason on stderr, and exits 2.\n";

// Swaps each control character for '?', so a tab in "a\tb" gives "a?b". The cast keeps bytes from
// 0x80 up out of the test where char is signed.
std::string OneLine(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return out;
}

}  // namespace

int LevelDecode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << HELP;
    return 0;
  }
  if (args.size() != 1) {
    err << "tirvo level decode: expected one CODE (see tirvo level decode --help)\n";
    return 2;
  }
  const std::optional<std::string> code = FindCode(args[0], CodeReader::PlayByCode);
  const std::optional<std::string> text = code ? decode(*code) : std::nullopt;
  LevelRecord record = EmptyEditorRecord();
  std::string creatorLine;
  // A missing code, a failed decode and an unparsable text share one message. Testing text first
  // keeps the dereference from running on an empty optional.
  if (!text || !ParseLevelText(*text, record, creatorLine)) {
    err << INVALID_CODE_MESSAGE << "\n";
    return 2;
  }
  // The creator is set only for a name that is not empty; otherwise the record keeps what it had.
  if (std::string name = CreatorName(creatorLine); !name.empty()) record.creator = std::move(name);
  out << OneLine(*text) << "\n" << LevelRecordToJson(record) << "\n";
  if (std::optional<std::string> reason = RefusalReason(record)) {
    err << "tirvo level decode: this level cannot be played: " << *reason << "\n";
    return 2;
  }
  return 0;
}

}  // namespace tirvo::cli
