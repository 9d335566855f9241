// Level code: composing, parsing, the cipher round trip and the readers' prefix rules.
#include "codes/LevelCode.h"

#include <gtest/gtest.h>

#include <random>

#include "codes/LevelTestRecords.h"
#include "engine/BlockCodes.h"
#include "engine/LevelValidation.h"

namespace tirvo {
namespace {

using test::EXAMPLE_TEXT;
using test::ExampleRecord;

// Parses into a fresh empty editor record, as both readers do.
struct Parsed {
  bool ok;
  LevelRecord record;
  std::string creatorLine;
};
Parsed Parse(std::string_view text) {
  // Fields the text does not carry, such as the properties, keep the empty editor's values, so a
  // parsed record can be compared whole with one built from EmptyEditorRecord().
  Parsed p{false, EmptyEditorRecord(), ""};
  p.ok = ParseLevelText(text, p.record, p.creatorLine);
  return p;
}

// Lists the cells in BOARD_ORDER, the order a text spells them in, so index i here is the i-th
// cell of the text. At() takes the column first, while map is indexed by row first.
std::vector<unsigned> BoardCells(const LevelRecord& r) {
  std::vector<unsigned> cells;
  for (const BoardCell& c : BOARD_ORDER) cells.push_back(r.At(c.column, c.row));
  return cells;
}

TEST(LevelCode, WorkedExampleBothWays) {
  // After the header 14R21F, the part 4C4z8^10 is four empty cells, C, four empty, z, eight empty,
  // ^ and ten empty: 4+1+4+1+8+1+10 = 29, the whole board. A block is written as the character
  // with its code plus 57, so C (67) is 10 and ^ (94) is 37.
  EXPECT_EQ(ComposeLevelText(ExampleRecord(), "abc"), EXAMPLE_TEXT);

  const Parsed p = Parse(EXAMPLE_TEXT);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.record, ExampleRecord());
  EXPECT_EQ(p.creatorLine, "by abc");

  const std::string code = encode(EXAMPLE_TEXT);
  EXPECT_EQ(decode(code), EXAMPLE_TEXT);
  EXPECT_EQ(encode(EXAMPLE_TEXT), code);
  // One changed letter in the creator's name must change the code, as the name is encoded along
  // with the board.
  EXPECT_NE(code, encode("14R21F4C4z8^10!abd"));
}

TEST(LevelCode, CipherIsXorWithTheKeyBytesRepeated) {
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 3, 0xFF};
  // Five bytes against a two-byte key use A, B, A, B, A. The 0 byte comes out as the key byte
  // itself.
  EXPECT_EQ(applyXor(bytes, "AB"), (std::vector<std::uint8_t>{'A', 'B' ^ 1, 'A' ^ 2, 'B' ^ 3, 'A' ^ 0xFF}));
  // XOR with the same key twice gives the bytes back, so one function serves both encoding and
  // decoding.
  EXPECT_EQ(applyXor(applyXor(bytes, config::LEVEL_CODE_KEY), config::LEVEL_CODE_KEY), bytes);
  // A code made with another key must not read as the same text.
  EXPECT_NE(decode(encode(EXAMPLE_TEXT, "0123456789")), EXAMPLE_TEXT);
}

TEST(LevelCode, EmptyAndFullBoards) {
  LevelRecord empty = EmptyEditorRecord();
  // An empty board is a single run of 29, and an empty creator leaves nothing after the '!'.
  EXPECT_EQ(ComposeLevelText(empty, ""), "00U00U29!");

  LevelRecord full = EmptyEditorRecord();
  unsigned code = 1;
  // Different codes in almost every cell make a swapped or shifted cell show up in the round trip.
  // A zero would be written as a run and shorten the cell list.
  for (const BoardCell& c : BOARD_ORDER) full.map[c.row][c.column] = code++ * 2;  // 2..58, all nonzero
  full.map[6][2] = xUD_LR;
  const std::string text = ComposeLevelText(full, "");
  // The header takes six characters and the closing '!' one, so dropping seven leaves just the
  // cells.
  const std::string cells = text.substr(6, text.size() - 7);
  EXPECT_EQ(cells.size(), 29u);
  // Digits are kept for runs. The lowest block code, 1, becomes ':' (58), the character right
  // after '9', so a block never looks like a run length.
  EXPECT_EQ(cells.find_first_of("0123456789"), std::string::npos);
  EXPECT_EQ(Parse(text).record, full);
}

TEST(LevelCode, RunsOfEmptyCellsTakeOneOrTwoDigits) {
  // A run of k empty cells at the start, then full blocks to the end of the board.
  for (int k : {1, 9, 10, 15, 28, 29}) {
    LevelRecord r = EmptyEditorRecord();
    // With k = 29 this loop does nothing and the text is one run. With k = 28 only the last cell
    // is filled, giving "28x".
    for (int i = k; i < BOARD_CELL_COUNT; ++i) r.map[BOARD_ORDER[i].row][BOARD_ORDER[i].column] = nFBLRUD;
    const std::string text = ComposeLevelText(r, "");
    // 9 and 10 sit on either side of the change from one digit to two; the parser must take both
    // digits of "10" as one run.
    EXPECT_EQ(text, "00U00U" + std::to_string(k) + std::string(BOARD_CELL_COUNT - k, 'x') + "!") << k;
    EXPECT_EQ(Parse(text).record, r) << k;
  }
}

TEST(LevelCode, HeaderCheckFailuresLeaveTheReaderAlone) {
  for (const char* text : {"", "14R21", "14R2!1F4C", "1AR21F4C", "14R2xF", "14321F4C", "14R215", "R4R21F"}) {
    // The record and line start with recognisable values, so a parser that stored the start before
    // finding a fault in the goal would be caught.
    LevelRecord record = ExampleRecord();
    std::string line = "by someone";
    EXPECT_FALSE(ParseLevelText(text, record, line)) << text;
    EXPECT_EQ(record, ExampleRecord()) << text;
    EXPECT_EQ(line, "by someone") << text;
  }
}

TEST(LevelCode, OddCellListsReadAsDocumented) {
  struct Case {
    const char* text;
    // In "14R21F2x3" the 2 gives two zeros, x (120) is 120 - 57 = 63, and the 3 only adds zeros
    // the board already has. In "14R21F1#x!" the pair "1#" is dropped as a whole; if the 1 counted
    // alone, the 63 would come second.
    std::vector<unsigned> firstCells;  // the rest of the board is 0
    int startX;
  };
  const Case cases[] = {
      {"#4R21F#x!", {63}, 0},            // a non-digit below 58 adds nothing, and reads 0 in the header
      {"14R21F1#x!", {63}, 1},           // so does a pair holding one
      {"14R21F2x3", {0, 0, 63}, 1},      // a trailing run may be written or not
      {"14R21F99x", {}, 1},              // a run past the board's end drops what follows
      {"14R21F\x7F~", {70, 69}, 1},       // above 69 is kept for the refusal check to see
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.text);
    // Only the header can make parsing fail. Odd cells still give a record, and judging whether it
    // can be played is left to RefusalReason.
    ASSERT_TRUE(p.ok) << c.text;
    std::vector<unsigned> want = c.firstCells;
    want.resize(BOARD_CELL_COUNT, 0);
    EXPECT_EQ(BoardCells(p.record), want) << c.text;
    EXPECT_EQ(p.record.start.x, c.startX) << c.text;
  }
  // More than 29 cells: the extra ones are ignored and the map outside the board stays 0.
  const Parsed p = Parse("00U00U" + std::string(40, 'x'));
  // This text has no '!' at all, so the cell list may also end with the text.
  EXPECT_EQ(BoardCells(p.record), std::vector<unsigned>(BOARD_CELL_COUNT, nFBLRUD));
  EXPECT_EQ(p.record.map[0][0] + p.record.map[0][5] + p.record.map[6][5], 0u);
}

TEST(LevelCode, CreatorNames) {
  const LevelRecord r = ExampleRecord();
  // The name is read only up to the next '!', so one holding that mark comes back shortened.
  EXPECT_EQ(Parse(ComposeLevelText(r, "a!b")).creatorLine, "by a");
  // Exactly "anonymous" is written as no name, and a missing name reads back as "anonymous". The
  // match is case-sensitive: "Anonymous" is stored like any other name.
  EXPECT_EQ(ComposeLevelText(r, "anonymous"), "14R21F4C4z8^10!");
  EXPECT_EQ(ComposeLevelText(r, "Anonymous"), "14R21F4C4z8^10!Anonymous");
  EXPECT_EQ(Parse("14R21F4C4z8^10!").creatorLine, "anonymous");
  EXPECT_EQ(Parse("14R21F4C4z8^10").creatorLine, "anonymous");
  // The name between the two marks is empty, so this counts as no name and the x is ignored.
  EXPECT_EQ(Parse("14R21F4C4z8^10!!x").creatorLine, "anonymous");

  // The name mixes UTF-8 characters of one to four bytes, and the cipher must bring every byte
  // back.
  const std::string name = "Zoë 東京 🎲";
  const std::string text = ComposeLevelText(r, name);
  EXPECT_EQ(decode(encode(text)), text);
  EXPECT_EQ(Parse(*decode(encode(text))).creatorLine, "by " + name);
}

TEST(LevelCode, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
  // 0xFF can never occur in UTF-8, and 0xC3 needs a continuation byte, which z is not. Each
  // becomes one U+FFFD (EF BF BD), and the z is kept.
  EXPECT_EQ(decode(encode("14R21F!a\xFF\xC3z")), "14R21F!a\xEF\xBF\xBD\xEF\xBF\xBDz");
  // A non-ASCII face stays one character, so the header after it is where it belongs.
  const Parsed p = Parse("14é21F!");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.record.start.plane, "é");
  EXPECT_EQ(p.record.goal, (LevelPoint{2, 1, "F"}));
  // The parser takes any such face as it is; the refusal check is what turns the record down.
  EXPECT_TRUE(RefusalReason(p.record).has_value());
  EXPECT_FALSE(decode("not base64!").has_value());
}

TEST(LevelCode, ReadersFindTheCode) {
  struct Case {
    const char* text;
    CodeReader reader;
    // No value means the text holds no code for this reader, while "" means a prefix was found
    // with nothing behind it.
    std::optional<std::string> code;
  };
  // PlayByCode accepts a bare code and strips the prefix only at the very start; otherwise it
  // takes the whole text. IncomingPanel needs the prefix but finds it anywhere. For both, a second
  // prefix ends the code.
  const Case cases[] = {
      {"QUJD", CodeReader::PlayByCode, "QUJD"},
      {"tirvo://QUJD", CodeReader::PlayByCode, "QUJD"},
      {"tirvo://QUJDtirvo://WFla", CodeReader::PlayByCode, "QUJD"},
      {"see tirvo://QUJD", CodeReader::PlayByCode, "see tirvo://QUJD"},
      {"QUJD", CodeReader::IncomingPanel, std::nullopt},
      {"tirvo://QUJD", CodeReader::IncomingPanel, "QUJD"},
      {"see tirvo://QUJDtirvo://WFla", CodeReader::IncomingPanel, "QUJD"},
      {"tirvo://", CodeReader::IncomingPanel, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindCode(c.text, c.reader), c.code) << c.text;

  const std::string code = encode(EXAMPLE_TEXT);
  const std::string link = std::string(config::LINK_PREFIX) + code;
  struct Read {
    std::string text;
    CodeReader reader;
    bool ok;
  };
  const Read reads[] = {
      {code, CodeReader::PlayByCode, true},     {link, CodeReader::PlayByCode, true},
      {code, CodeReader::IncomingPanel, false}, {link, CodeReader::IncomingPanel, true},
      {"x" + link, CodeReader::IncomingPanel, true},
  };
  for (const Read& r : reads) {
    LevelRecord record = EmptyEditorRecord();
    // The message starts out filled because a successful read must clear what an earlier failure
    // left there.
    std::string line, message = "old message";
    EXPECT_EQ(ReadLevelCode(r.text, r.reader, record, line, message), r.ok) << r.text;
    EXPECT_EQ(message, r.ok ? "" : std::string(INVALID_CODE_MESSAGE)) << r.text;
    EXPECT_EQ(record, r.ok ? ExampleRecord() : EmptyEditorRecord()) << r.text;
    EXPECT_EQ(line, r.ok ? "by abc" : "") << r.text;
  }
}

TEST(LevelCode, ReadRefusesUnplayableCodesWithTheSameMessage) {
  LevelRecord record = EmptyEditorRecord();
  std::string line = "keep", message, refusal;
  // The text parses well, but its board is empty, so the refusal comes from the playability check.
  // The player's message is the same as for garbage; only the optional last argument receives the
  // precise reason.
  EXPECT_FALSE(ReadLevelCode(encode("00U00U29!x"), CodeReader::PlayByCode, record, line, message, &refusal));
  EXPECT_EQ(message, INVALID_CODE_MESSAGE);
  EXPECT_EQ(refusal, "the start is on an empty cell (0, 0)");
  EXPECT_EQ(record, EmptyEditorRecord());
  EXPECT_EQ(line, "keep");
}

// Whatever arrives in a code box: either a playable level or the message, never a crash, and a
// failed read changes nothing.
TEST(LevelCode, ArbitraryInputNeverBreaksTheReader) {
  // The fixed seed lets a failing text come up again on the next run.
  std::mt19937 rng(20261223);
  // Draws len characters with repeats. The source must not be empty, since its size is the
  // divisor.
  auto pick = [&](std::string_view from, int len) {
    std::string s;
    for (int i = 0; i < len; ++i) s += from[rng() % from.size()];
    return s;
  };
  // Built in a loop so that it holds the zero byte too, which a plain C string would end at.
  const std::string anyByte = [] {
    std::string s;
    for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
    return s;
  }();
  int played = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    // The four kinds get further into the reader in turn: raw bytes, base64 letters, encoded
    // near-levels, and links whose header is always well formed. Lengths can be 0, so empty input
    // is tried as well.
    switch (i % 4) {
      case 0: text = pick(anyByte, rng() % 60); break;
      case 1: text = pick("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=", rng() % 60); break;
      case 2: text = encode(pick("0123456UDLRFB:;x~!#", 6) + pick("0123456789:;<=>?@xyz~!", rng() % 40)); break;
      default: text = "tirvo://" + encode(pick("0123456789", 2) + "U" + pick("0123456789", 2) + "R" +
                                          pick("0123:;<Kx~", rng() % 35) + "!" + pick(anyByte, rng() % 5));
    }
    // Both readers get the same text with fresh outputs, so one text can add two to played.
    for (CodeReader reader : {CodeReader::PlayByCode, CodeReader::IncomingPanel}) {
      LevelRecord record = EmptyEditorRecord();
      std::string line = "before", message;
      if (ReadLevelCode(text, reader, record, line, message)) {
        ++played;
        EXPECT_EQ(message, "");
        EXPECT_FALSE(RefusalReason(record).has_value());
        EXPECT_TRUE(line == "anonymous" || line.starts_with("by "));
      } else {
        EXPECT_EQ(message, INVALID_CODE_MESSAGE);
        EXPECT_EQ(record, EmptyEditorRecord());
        EXPECT_EQ(line, "before");
      }
    }
  }
  EXPECT_GT(played, 0);  // the generator does reach playable levels
}

}  // namespace
}  // namespace tirvo
