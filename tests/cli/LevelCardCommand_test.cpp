// `tirvo level card` and `read-card`: cards of board levels that read back to their codes, also
// from a phone-like photo, and the one-line refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli/LevelTool.h"
#include "cli/ToolRun.h"
#include "codes/LevelCode.h"
#include "codes/LevelRecordJson.h"
#include "desktop/ZxingQrCodec.h"
#include "editor/LevelCard.h"
#include "platform/PictureDecoder.h"

namespace tirvo::cli {
namespace {
namespace fs = std::filesystem;

// Drives the card and read-card commands in-process and checks the picture files they leave on
// disk. Level runs the tool's dispatcher with the fixture's QR codec and captures the exit code
// and both streams, and ReadBack sends a written picture through read-card so that a test can
// compare codes. The tests share a scratch directory per fixture, made in the constructor and
// deleted in the destructor. Pictures have to be written before they are read back, either by the
// card command or by the test itself.
class LevelCardCommand : public ::testing::Test {
 protected:
  // The random tag gives each fixture its own directory, so test processes running side by side do
  // not overwrite each other's card.png.
  LevelCardCommand() : dir(fs::temp_directory_path() / ("tirvo-card-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(dir);
  }
  // The error_code overload reports a failed delete through ec instead of throwing, which matters
  // because an exception leaving a destructor ends the program.
  ~LevelCardCommand() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Unlike RunTool, this passes a LevelToolServices holding the QR codec. Both card commands
  // refuse to work without one.
  ToolRun Level(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunLevelTool(args, out, err, LevelToolServices{&qr});
    return {code, out.str(), err.str()};
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The card's code read back, or the refusal.
  std::string ReadBack(const std::string& picture) {
    // The result keeps the newline that read-card prints, so callers compare against the code plus
    // "\n". The exit code is checked with EXPECT because gtest's ASSERT macros return void and
    // cannot be used in a function that returns a string.
    const ToolRun r = Level({"read-card", picture});
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  }

  desktop::ZxingQrCodec qr;
  fs::path dir;
};

TEST_F(LevelCardCommand, CardsOfBoardLevelsCarryTheirCodeAndBoard) {
  // The worked example, generated levels and a full board, with and without a name.
  std::vector<std::pair<std::string, std::string>> levels = {
      {encode("14R21F4C4z8^10!abc"), "anonymous"},
      {encode("14R21F4C4z8^10!"), "Åsa Ekström"},
  };
  // The generator prints a code and a difficulty per line, both free of spaces, so the loop below
  // can read them as pairs of words. Two levels from above and four from here give the six
  // asserted before the full board is added.
  const ToolRun generated = Level({"generate", "--seed", "7", "--count", "4"});
  ASSERT_EQ(generated.code, 0) << generated.err;
  std::istringstream lines(generated.out);
  for (std::string code, difficulty; lines >> code >> difficulty;) levels.push_back({code, "maker"});
  ASSERT_EQ(levels.size(), 6u);
  // Start (2,0) and goal (2,0), both on face U, followed by one character per cell. A block code
  // is written as the character code + 57, so cell 0 gets 57 + 2 = ';' (block 2) and cell 1 gets
  // '=' (block 4). Neither digits, which count empty cells, nor the closing '!' can come out of
  // this formula.
  std::string full = "20U20U";
  // Even block codes leave every top face open for the start and the goal.
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) full += static_cast<char>(57 + 2 * (1 + i % 31));
  levels.push_back({encode(full + "!"), std::string(300, 'n')});

  int n = 0;
  for (const auto& [level, name] : levels) {
    const std::string out = Path("card" + std::to_string(n++) + ".png");
    std::vector<std::string> args = {"card", level, out};
    // "anonymous" stands for leaving --name out. The same word is then used to build the expected
    // text, which pins it as the name a card carries by default.
    if (name != "anonymous") args.insert(args.end(), {"--name", name});
    const ToolRun r = Level(args);
    ASSERT_EQ(r.code, 0) << level << ": " << r.err;
    EXPECT_EQ(r.out, out + " 320x540\n");
    EXPECT_EQ(r.err, "");

    // The expected code is composed afresh from the level as read and the name given. The
    // 300-letter name is therefore compared in whatever form ComposeLevelText gives it.
    LevelRecord record = EmptyEditorRecord();
    std::string creator, message;
    ASSERT_TRUE(ReadLevelCode(level, CodeReader::PlayByCode, record, creator, message));
    EXPECT_EQ(ReadBack(out), encode(ComposeLevelText(record, name)) + "\n") << level;

    std::string error;
    const Picture card = DecodePictureFile(out, error);
    ASSERT_EQ(card.Height(), CARD_H) << error;
    // Every second pixel of rows 75 to 419 is sampled, 173 x 160 = 27680 in all, and those
    // differing from the card's ground colour are counted. More than 100 shows that something was
    // drawn there without fixing the exact picture.
    int boardPixels = 0;  // the structure is drawn between the banner and the QR code
    for (int y = 75; y < 420; y += 2)
      for (int x = 0; x < 320; x += 2) boardPixels += card.Pixel(x, y) != CARD_GROUND;
    EXPECT_GT(boardPixels, 100) << level;
  }
}

TEST_F(LevelCardCommand, APhonePhotoOfACardReads) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string level = encode("32F41R1SOCwx@Cv^B>\\4BE=9!");
  const std::string card = Path("card.png");
  ASSERT_EQ(Level({"card", level, card, "--name", "Ada Lovelace"}).code, 0);
  const std::string code = encode("32F41R1SOCwx@Cv^B>\\4BE=9!Ada Lovelace");
  // The untouched card is read first, so a failure further down points at the photo treatment and
  // not at the card.
  ASSERT_EQ(ReadBack(card), code + "\n");
  // 4000 x 3000 JPEGs of the card lying on a desk: enlarged, in perspective, tilted (once as a
  // phone held upright), blurred, noisy, compressed; made side by side, as each takes seconds.
  struct Shot {
    const char* name;
    const char* enlarge;
    const char* at;
    const char* rotate;
    // The enlarged card has to fit the 4000 x 3000 desk at its offset. At 500% it is 1600 x 2700,
    // and placed at +1200+150 it ends at row 2850.
    const char* blur;
  } shots[] = {{"near.jpg", "500%", "+1200+150", "4", "2"},
               {"far-upright.jpg", "300%", "+1500+500", "93", "2"},
               {"small-soft.jpg", "200%", "+1600+600", "-20", "2.5"}};
  std::string commands;
  // Each command ends in "&" and so runs in the background. The fixed seed makes the added noise
  // repeatable, and the point filter keeps the QR modules sharp until the later blur.
  for (const Shot& s : shots)
    commands += std::string("convert -seed 7 -size 4000x3000 xc:'#6b5e4f' \\( '") + card + "' -filter point -resize " +
                s.enlarge + " \\) -geometry " + s.at +
                " -composite -virtual-pixel edge -distort Perspective "
                "'0,0 150,100 4000,0 3850,250 0,3000 300,2900 4000,3000 3700,2850' -rotate " + s.rotate +
                " -gravity center -extent 4000x3000 -blur 0x" + s.blur +
                " -attenuate 0.6 +noise Gaussian -quality 80 '" + Path(s.name) + "' & ";
  // Without operands, the shell's wait waits for all background jobs and returns 0 whatever their
  // own results were. A failed convert therefore shows up only in the file check of the loop
  // below.
  commands += "wait";
  ASSERT_EQ(std::system(commands.c_str()), 0) << commands;
  for (const Shot& s : shots) {
    ASSERT_TRUE(fs::exists(Path(s.name))) << commands;
    EXPECT_EQ(ReadBack(Path(s.name)), code + "\n") << s.name;
  }
}

TEST_F(LevelCardCommand, ReadCardPrintsOneBareLineWhateverTheSymbolHolds) {
  const struct {
    const char* held;
    const char* printed;
  } cases[] = {{"tirvo://ABCD", "ABCD\n"}, {"two\nlines\tand\x7f", "two lines and \n"}, {"plain", "plain\n"}};
  for (const auto& c : cases) {
    const std::string path = Path("symbol.png");
    const std::vector<uint8_t> png = DrawQrSquare(qr.Encode(c.held), CARD_QR_SIDE).EncodePng();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // ReadBack opens it. Each round overwrites the same path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_EQ(ReadBack(path), c.printed) << c.held;
  }
}

TEST_F(LevelCardCommand, BadInputIsRefusedInOneLine) {
  const std::string good = encode("14R21F4C4z8^10!abc");
  std::ofstream(Path("notes.txt")) << "not a picture";
  // An all-white picture decodes well but holds no symbol, which separates "no QR code" from "not
  // a picture".
  Picture blank(200, 200);
  blank.Fill(0xFFFFFFFF);
  // The view points into a temporary vector that lives until the end of the statement, long enough
  // for the write. The length comes from a second encoding of the same picture.
  std::ofstream(Path("blank.png"), std::ios::binary) << std::string_view(
      reinterpret_cast<const char*>(blank.EncodePng().data()), blank.EncodePng().size());
  // Start and goal get blocks of their own, as map is indexed [y][x] and (2,0) is map[0][2]. An
  // empty start or goal thus cannot be the cause of the refusal, which leaves the block at (0,0).
  LevelRecord stray = EmptyEditorRecord();
  stray.map[0][0] = 5;  // not one of the board's 29 cells
  stray.start = {2, 0, "U"};
  stray.goal = {3, 0, "U"};
  stray.map[0][2] = 8;
  stray.map[0][3] = 8;
  std::ofstream(Path("stray.json")) << LevelRecordToJson(stray);
  const std::vector<std::vector<std::string>> cases = {
      {"card"},
      {"card", good},
      {"card", good, Path("a.png"), "extra"},
      {"card", good, Path("a.png"), "--name"},
      {"card", good, Path("a.png"), "--colour", "red"},
      {"card", "not a code", Path("a.png")},
      {"card", "builtin:3", Path("a.png")},  // not a 7 x 6 board
      {"card", Path("stray.json"), Path("a.png")},
      {"card", good, (dir / "missing" / "a.png").string()},
      {"read-card"},
      {"read-card", Path("a.png"), Path("b.png")},
      {"read-card", Path("none.png")},
      {"read-card", Path("notes.txt")},
      {"read-card", Path("blank.png")},
  };
  for (const std::vector<std::string>& args : cases) {
    // The checks sit in a shared helper, so the trace is what tells which argument list failed.
    SCOPED_TRACE(::testing::PrintToString(args));
    ExpectOneLineRefusal(Level(args));
  }
  // Most card cases above name a.png as their target, so this shows that a refused command leaves
  // no picture behind.
  EXPECT_FALSE(fs::exists(Path("a.png")));
  EXPECT_EQ(Level({"read-card", Path("blank.png")}).err,
            "tirvo level read-card: no QR code found in '" + Path("blank.png") + "'\n");
  // Without the platform's QR codec the commands refuse rather than crash.
  ExpectOneLineRefusal(RunTool(RunLevelTool, {"card", good, Path("a.png")}));
}

TEST_F(LevelCardCommand, HelpDescribesBothCommands) {
  for (const char* command : {"card", "read-card"}) {
    const ToolRun r = Level({command, "--help"});
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 can match only at the start of the text, so the usage line has to come
    // first.
    EXPECT_EQ(r.out.rfind(std::string("usage: tirvo level ") + command, 0), 0u) << r.out;
  }
  const ToolRun list = Level({"--help"});
  EXPECT_NE(list.out.find("card LEVEL OUT.png"), std::string::npos);
  EXPECT_NE(list.out.find("read-card PICTURE"), std::string::npos);
}

}  // namespace
}  // namespace tirvo::cli
