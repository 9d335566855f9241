// `tirvo level card` and `tirvo level read-card`: making a level card and reading one back.
#include <fstream>
#include <optional>
#include <ostream>

#include "cli/LevelArgument.h"
#include "cli/LevelTool.h"
#include "cli/PngFile.h"
#include "codes/LevelCode.h"
#include "editor/LevelCard.h"
#include "platform/PictureDecoder.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Turns a level into a card picture with a QR code, and reads the code back out of such a picture.
// Making a card runs as a chain: the argument becomes a record, the record and name become a code,
// the code is read back and compared, and only then is the output file opened and the card drawn
// from the record that was read back. Reading decodes the picture, takes the first QR text and
// prints the code in it. Both commands return 0 when done or when help is asked for, and 2 with a
// reason on err otherwise.
void PrintCardHelp(std::ostream& out) {
  out << "usage: tirvo level card LEVEL OUT.png [--name NAME]\n\n"
         "Draws the level card of LEVEL as the editor's publish step makes it: a 320 x 540 PNG\n"
         "with the banner \"level created by NAME\", the board picture (the stage at rest at the\n"
         "start of a test play, cut from the screen at y 101) from y 75 down, and at (100, 420)\n"
         "the 120 x 120 QR code of the bare level code, composed from LEVEL and NAME as the\n"
         "publish step composes it. NAME is \"anonymous\" when not given, which writes no name\n"
         "into the code. Prints \"OUT.png 320x540\" when done.\n\n"
         "LEVEL is a level code, a level link (tirvo://CODE), builtin:N or a JSON level record;\n"
         "it must lie on the editor's 7 x 6 board, since a level code carries only those cells.\n"
         "A level that cannot be played or carried by a code, or a file that cannot be\n"
         "written, prints a one-line reason and exits 2.\n";
}

void PrintReadCardHelp(std::ostream& out) {
  out << "usage: tirvo level read-card PICTURE\n\n"
         "Reads the QR code of a level card in PICTURE (PNG or JPEG, at most 64 MB and 8192\n"
         "pixels a side), as the card reader's gallery does: it tries hard, with rotations and\n"
         "a downscaled pass for large photos, so a phone photo of a printed or on-screen card\n"
         "reads. Prints on one line the bare level code of the first QR code in reading order\n"
         "(of cards side by side the left one, else the upper one).\n"
         "A picture that cannot be read, or that holds no QR code, prints a one-line reason\n"
         "and exits 2.\n";
}

// Looks at every word before any option is parsed, so help wins wherever it stands: even "--name
// --help" prints the help instead of taking "--help" as the name.
bool WantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// The record the card's code carries, as every reader will build it; none when that is not
// the level given (a block outside the board's 29 cells, a start or goal a code cannot hold).
std::optional<LevelRecord> CarriedRecord(const LevelRecord& record, const std::string& code) {
  // Reading a code changes only the start, the goal and the board cells; the other fields stay as
  // the empty editor record has them. That is why just those three are compared below, and a level
  // whose own name or placement differs still passes.
  LevelRecord back = EmptyEditorRecord();
  std::string creator;
  std::string message;
  if (!ReadLevelCode(code, CodeReader::PlayByCode, back, creator, message)) return std::nullopt;
  if (back.map != record.map || back.start != record.start || back.goal != record.goal) return std::nullopt;
  return back;
}

}  // namespace

int LevelCard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, QrCodec& qr) {
  if (WantsHelp(args)) {
    PrintCardHelp(out);
    return 0;
  }
  std::vector<std::string> words;
  std::string name(ANONYMOUS_NAME);
  for (size_t i = 0; i < args.size(); ++i) {
    // The word after --name is taken as it stands, even with a leading dash, and a repeated --name
    // replaces the earlier one. Options may come before, between or after the two positional
    // words.
    if (args[i] == "--name") {
      if (i + 1 >= args.size()) {
        err << "tirvo level card: --name needs a name\n";
        return 2;
      }
      name = args[++i];
    } else if (args[i].size() > 1 && args[i][0] == '-' && args[i] != "-") {
      err << "tirvo level card: unknown option '" << Printable(args[i]) << "' (see tirvo level card --help)\n";
      return 2;
    } else {
      // A lone "-" and an empty word also land here and count as positional.
      words.push_back(args[i]);
    }
  }
  if (words.size() != 2) {
    err << "tirvo level card: needs LEVEL and OUT.png (see tirvo level card --help)\n";
    return 2;
  }
  LevelRecord record;
  std::string error;
  if (!LoadLevelArgument(words[0], record, error)) {
    err << "tirvo level card: " << error << "\n";
    return 2;
  }
  // A map of another shape would fail the read-back too; checking it first lets the message give
  // the actual size.
  if (record.Rows() != BOARD_ROWS || record.Columns() != BOARD_COLUMNS) {
    err << "tirvo level card: the level is " << record.Rows() << " x " << record.Columns()
        << ", not on the editor's 7 x 6 board\n";
    return 2;
  }
  // Composing never fails: a start column of 12 would be written as 0. Reading the code back
  // exposes this, since 0 no longer equals 12.
  const std::string code = encode(ComposeLevelText(record, name));
  const std::optional<LevelRecord> carried = CarriedRecord(record, code);
  if (!carried) {
    err << "tirvo level card: the level has blocks, a start or a goal that a level code cannot carry\n";
    return 2;
  }
  std::ofstream file;
  // Opened only after the level has passed each check, so a refused level never touches a file
  // already at that path.
  if (!OpenPngFile(words[1], file, error)) {
    err << "tirvo level card: " << error << "\n";
    return 2;
  }
  // Drawn as the code's readers and the editor's test play draw it, in the editor's placement.
  const Picture card = MakeLevelCard(HeadlessBoardPicture(*carried), name, code, qr);
  if (!WritePng(card, file)) {
    err << "tirvo level card: cannot write '" << Printable(words[1]) << "'\n";
    return 2;
  }
  out << words[1] << " " << card.Width() << "x" << card.Height() << "\n";
  return 0;
}

int LevelReadCard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, QrCodec& qr) {
  if (WantsHelp(args)) {
    PrintReadCardHelp(out);
    return 0;
  }
  if (args.size() != 1) {
    err << "tirvo level read-card: needs one PICTURE (see tirvo level read-card --help)\n";
    return 2;
  }
  std::string error;
  const Picture picture = DecodePictureFile(args[0], error);
  // An empty picture is how decoding reports failure, with the reason in error.
  if (picture.IsEmpty()) {
    err << "tirvo level read-card: " << error << "\n";
    return 2;
  }
  const std::vector<std::string> texts = qr.ReadStill(picture);
  // Must come before the front() calls below, which need at least one text.
  if (texts.empty()) {
    err << "tirvo level read-card: no QR code found in '" << Printable(args[0]) << "'\n";
    return 2;
  }
  // A card holds the bare code; a symbol holding a whole link gives its code all the same.
  std::string code = FindCode(texts.front(), CodeReader::PlayByCode).value_or(texts.front());
  // One plain line, whatever the symbol held.
  for (char& c : code)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  out << code << "\n";
  return 0;
}

}  // namespace tirvo::cli
