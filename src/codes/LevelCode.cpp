// Level code composer and parser: the cell list with its runs, the cipher and the two readers' prefix rules.
#include "codes/LevelCode.h"

#include "engine/LevelValidation.h"
#include "codes/Base64.h"

namespace tirvo {
namespace {

// Converts between a level record and the code players share. Writing goes from ComposeLevelText,
// which lists the header, the cells in BOARD_ORDER and the name, to encode, which ciphers the text
// and wraps it in Base64. ReadLevelCode runs the way back through FindCode, decode, ParseLevelText
// and RefusalReason, working on a copy so that a failure at any step leaves the caller's record
// alone. A filled cell is a single character at CELL_BASE plus its block code, so the parser works
// on code points, not bytes.
constexpr char32_t REPLACEMENT = 0xFFFD;
// Cell characters start at 58 (block code 1); everything below is part of a run.
constexpr char32_t CELL_BASE = 57;

// Surrogates and values past U+10FFFF have no UTF-8 form and are replaced first, so the output
// stays well formed. U+00E9, for example, takes the two-byte branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Well-formed UTF-8 only (no overlongs, surrogates or values past U+10FFFF); each byte that does
// not start a well-formed sequence becomes one U+FFFD and reading goes on at the next byte.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
      out += b0;
      ++i;
      continue;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4, c = b0 & 0x07, min = 0x10000;
    }
    // A byte that cannot lead a sequence leaves len at 0 and fails here. The length test also
    // keeps the loop from reading past the end of s.
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      ok = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule out every bad value: E0 80 80 decodes to 0, below the
    // three-byte minimum of 0x800, and F4 90 80 80 to 0x110000.
    ok = ok && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (ok) {
      out += c;
      i += len;
    } else {
      out += REPLACEMENT;
      ++i;
    }
  }
  return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
char DigitOf(int v) { return v >= 0 && v <= 9 ? static_cast<char>('0' + v) : '0'; }

// Counts characters, not bytes, so a plane outside ASCII is kept. Exactly one character must come
// out, because the parser looks for the planes at fixed positions 2 and 5.
void AppendPlane(std::string& out, const std::string& plane) {
  if (DecodeUtf8(plane).size() == 1)
    out += plane;
  else
    out += 'F';
}

}  // namespace

// Exclusive or undoes itself, so the same call with the same key both ciphers and deciphers. The
// early return for an empty key also avoids a remainder by zero.
std::vector<std::uint8_t> applyXor(const std::vector<std::uint8_t>& bytes, std::string_view key) {
  std::vector<std::uint8_t> out(bytes);
  if (key.empty()) return out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
  return out;
}

std::string encode(std::string_view text, std::string_view key) {
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return Base64Encode(applyXor(bytes, key));
}

std::optional<std::string> decode(std::string_view code, std::string_view key) {
  std::optional<std::vector<std::uint8_t>> bytes = Base64Decode(code);
  if (!bytes) return std::nullopt;
  const std::vector<std::uint8_t> plain = applyXor(*bytes, key);
  std::string text;
  // Decoding and encoding again replaces malformed bytes, so the returned text is well-formed
  // UTF-8 even when the key or the code was wrong.
  for (char32_t c : DecodeUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size())))
    AppendUtf8(text, c);
  return text;
}

std::string ComposeLevelText(const LevelRecord& record, std::string_view nameBox) {
  std::string out;
  out += DigitOf(record.start.x);
  out += DigitOf(record.start.y);
  AppendPlane(out, record.start.plane);
  out += DigitOf(record.goal.x);
  out += DigitOf(record.goal.y);
  AppendPlane(out, record.goal.plane);
  int run = 0;
  // Code 0 only lengthens the current run; any other code first writes the run, then its own
  // character. Three empty cells and then block code 1 give "3:", as 57 + 1 is ":".
  for (const BoardCell& cell : BOARD_ORDER) {
    const unsigned code = record.At(cell.column, cell.row);
    if (code == 0) {
      ++run;
      continue;
    }
    if (run > 0) out += std::to_string(run);
    run = 0;
    // The limit is tested before adding, since a code near the top of the unsigned range would
    // wrap around to a small, valid-looking character.
    AppendUtf8(out, code > 0x10FFFF ? REPLACEMENT : CELL_BASE + code);
  }
  if (run > 0) out += std::to_string(run);
  out += NAME_SEPARATOR;
  if (nameBox != ANONYMOUS_NAME) out += nameBox;
  return out;
}

std::optional<std::string> FindCode(std::string_view text, CodeReader reader) {
  const std::string_view prefix = config::LINK_PREFIX;
  const std::size_t at = reader == CodeReader::PlayByCode ? (text.starts_with(prefix) ? 0 : std::string_view::npos)
                                                           : text.find(prefix);
  if (at == std::string_view::npos) {
    if (reader == CodeReader::IncomingPanel) return std::nullopt;
    return std::string(text);  // a bare code is taken whole
  }
  const std::string_view code = text.substr(at + prefix.size());
  // When two links were pasted together only the first code is taken; with no second prefix, find
  // gives npos and substr keeps the rest.
  return std::string(code.substr(0, code.find(prefix)));
}

bool ParseLevelText(std::string_view levelText, LevelRecord& record, std::string& creatorLine) {
  const std::u32string text = DecodeUtf8(levelText);
  const std::size_t bang = text.find(U'!');
  const std::u32string_view part = std::u32string_view(text).substr(0, bang);
  // Six characters are the fixed header: x, y and plane of the start, then of the goal. The
  // positions read below depend on this check.
  if (part.size() < 6) return false;
  // The header test only separates characters below 58, the one after "9", from the others. A
  // non-digit such as "-" passes as a coordinate and is read as 0 by digit().
  for (int i : {0, 1, 3, 4})
    if (part[i] >= 58) return false;
  for (int i : {2, 5})
    if (part[i] < 58) return false;

  auto digit = [&](int i) { return IsDigit(part[i]) ? static_cast<int>(part[i] - U'0') : 0; };
  auto letter = [&](int i) {
    std::string s;
    AppendUtf8(s, part[i]);
    return s;
  };

  std::vector<unsigned> cells;
  cells.reserve(BOARD_CELL_COUNT);
  // Stops at the board's cell count, so surplus cells or an overlong run are ignored instead of
  // failing the read.
  auto add = [&](unsigned code, unsigned count) {
    for (; count > 0 && cells.size() < BOARD_CELL_COUNT; --count) cells.push_back(code);
  };
  for (std::size_t i = 6; i < part.size(); ++i) {
    const char32_t c = part[i];
    if (c >= 58) {
      add(static_cast<unsigned>(c - CELL_BASE), 1);
      continue;
    }
    // A run: one or two characters below 58, read as a decimal number.
    if (i + 1 < part.size() && part[i + 1] < 58) {
      // The increment consumes the second character of the pair. A third one starts a new run, so
      // "123" means 12 empty cells and then 3 more.
      const char32_t d = part[++i];
      if (IsDigit(c) && IsDigit(d)) add(0, (c - U'0') * 10 + (d - U'0'));
    } else if (IsDigit(c)) {
      add(0, c - U'0');
    }
  }

  // All checks are done: from here the reader's state changes.
  record.start = {digit(0), digit(1), letter(2)};
  record.goal = {digit(3), digit(4), letter(5)};
  // Readers hand in the empty editor record; anything else gets the board's shape first.
  bool boardShaped = record.map.size() == BOARD_ROWS;
  // Each row's width is checked, not just the number of rows, because the loop below indexes the
  // map without further tests.
  for (const std::vector<unsigned>& row : record.map) boardShaped = boardShaped && row.size() == BOARD_COLUMNS;
  if (!boardShaped) record.map.assign(BOARD_ROWS, std::vector<unsigned>(BOARD_COLUMNS, 0u));
  // A cell list that ends early leaves the remaining board cells empty. Map cells that BOARD_ORDER
  // does not name keep the values the caller's record had.
  for (std::size_t i = 0; i < BOARD_ORDER.size(); ++i)
    record.map[BOARD_ORDER[i].row][BOARD_ORDER[i].column] = i < cells.size() ? cells[i] : 0u;

  std::string name;
  if (bang != std::u32string::npos) {
    // The name runs to a second "!" or to the end of the text; whatever follows a second one is
    // ignored.
    const std::size_t end = text.find(U'!', bang + 1);
    for (char32_t c : std::u32string_view(text).substr(bang + 1, end == std::u32string::npos ? end : end - bang - 1))
      AppendUtf8(name, c);
  }
  creatorLine = CreatorLine(name);
  return true;
}

namespace {
constexpr std::string_view CREATOR_PREFIX = "by ";
}  // namespace

std::string CreatorLine(std::string_view name) {
  return name.empty() ? std::string(ANONYMOUS_NAME) : std::string(CREATOR_PREFIX) + std::string(name);
}

// Any line without the prefix gives an empty name, not just the anonymous one.
std::string CreatorName(std::string_view creatorLine) {
  return creatorLine.starts_with(CREATOR_PREFIX) ? std::string(creatorLine.substr(CREATOR_PREFIX.size())) : std::string();
}

bool ReadLevelCode(std::string_view text, CodeReader reader, LevelRecord& record, std::string& creatorLine,
                   std::string& message, std::string* refusal) {
  message.clear();
  if (refusal) refusal->clear();
  auto fail = [&] {
    message = INVALID_CODE_MESSAGE;
    return false;
  };
  const std::optional<std::string> code = FindCode(text, reader);
  if (!code) return fail();
  const std::optional<std::string> levelText = decode(*code);
  if (!levelText) return fail();
  // Starts as a copy so the fields the parser does not set survive. Parsing straight into record
  // would be too early, because RefusalReason can still turn down a level that parsed.
  LevelRecord candidate = record;
  std::string line;
  if (!ParseLevelText(*levelText, candidate, line)) return fail();
  // Only this failure fills refusal; the player's message stays the same for all of them.
  if (std::optional<std::string> reason = RefusalReason(candidate)) {
    if (refusal) *refusal = *reason;
    return fail();
  }
  record = std::move(candidate);
  creatorLine = std::move(line);
  return true;
}

}  // namespace tirvo
