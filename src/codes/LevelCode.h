// The level code: composing a level text from a record, its cipher and Base64 form, and reading it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LevelRecord.h"
#include "platform/Config.h"

namespace tirvo {

inline constexpr std::string_view INVALID_CODE_MESSAGE = "invalid code. try another one";
// The name box text that stands for "no name": never written into a code.
inline constexpr std::string_view ANONYMOUS_NAME = "anonymous";
inline constexpr char NAME_SEPARATOR = '!';

// Byte i combined by exclusive or with key byte i mod n. An empty key leaves the bytes as they are.
std::vector<std::uint8_t> applyXor(const std::vector<std::uint8_t>& bytes, std::string_view key);

// Level text -> level code: its UTF-8 bytes, ciphered with the key, in Base64.
std::string encode(std::string_view text, std::string_view key = config::LEVEL_CODE_KEY);

// Level code -> level text. None when the code is not Base64 (readers then show
// INVALID_CODE_MESSAGE); bytes that are not UTF-8 come back as U+FFFD, one per bad byte.
std::optional<std::string> decode(std::string_view code, std::string_view key = config::LEVEL_CODE_KEY);

// The level text of a record and the name box text, as the editor publishes it. Editor records
// always hold single-digit points and one-letter planes; a column or row outside 0..9 is written
// as 0 and a plane that is not one character as "F" (what the reader would make of it anyway).
std::string ComposeLevelText(const LevelRecord& record, std::string_view nameBox);

// The two readers find the code in their box text differently.
enum class CodeReader {
  PlayByCode,     // the link prefix is optional, at the very start
  IncomingPanel,  // the text after the first link prefix; required
};

// The code inside a box text: after the link prefix up to any further one, or the whole text on
// the play-by-code screen when it does not start with the prefix; none when the panel's
// text has no prefix at all. This is also the played-level list's entry for the text.
std::optional<std::string> FindCode(std::string_view text, CodeReader reader);

// Reads a level text into the reader's record (start, goal and the 29 board cells of map; every
// other field is kept) and its creator line ("by NAME", or "anonymous" when the name is empty or
// the text has no "!" at all). In the cell list a character below 58 that is not a decimal
// digit, alone or as one of a pair, makes a run that adds no cells. A map not of the board's
// 7 x 6 shape is replaced by one that is. Returns false, touching
// neither record nor creatorLine, when the header check fails.
bool ParseLevelText(std::string_view levelText, LevelRecord& record, std::string& creatorLine);

// The creator line of a name ("by NAME", or "anonymous" for an empty one), and the name back from
// a line ("" for "anonymous").
std::string CreatorLine(std::string_view name);
std::string CreatorName(std::string_view creatorLine);

// A whole read from a code box: find the code, decode it, parse it, then refuse records the stage
// could not play (RefusalReason) with the same message. message is emptied first and set to
// INVALID_CODE_MESSAGE on failure; record and creatorLine change only on success. When given,
// refusal receives RefusalReason's text for a code that parsed but cannot be played (else "").
bool ReadLevelCode(std::string_view text, CodeReader reader, LevelRecord& record, std::string& creatorLine,
                   std::string& message, std::string* refusal = nullptr);

}  // namespace tirvo
