// LEVEL arguments: codes, links, builtin:N and JSON files, all ending in the same refusal check.
#include "cli/LevelArgument.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/BuiltinLevels.h"
#include "engine/LevelValidation.h"
#include "codes/LevelCode.h"
#include "codes/LevelRecordJson.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Sorts an argument into one of three readers and checks whatever record comes back. The built-in
// prefix is tried first, so a file of such a name is never opened; the link prefix then keeps
// links away from the disk; what is neither built-in nor a file is read as a code. Each reader
// fills a local record, and the caller's is written only after RefusalReason finds nothing to
// refuse.
constexpr std::string_view BUILTIN_PREFIX = "builtin:";
// A level record is well under a kilobyte; this only stops a wrong path from filling memory.
constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

// Only one to six digits get through, so std::stoul can neither throw nor meet a sign or a space.
// "007" means level 7, while "0" passes the digit test and is refused by the range check.
bool LoadBuiltin(std::string_view number, LevelRecord& out, std::string& error) {
  const std::size_t count = BuiltinLevels().size();
  const std::string range = "builtin:N takes N from 1 to " + std::to_string(count);
  if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string_view::npos) {
    error = range;
    return false;
  }
  const std::size_t n = std::stoul(std::string(number));
  if (n < 1 || n > count) {
    error = "there is no built-in level " + Printable(number) + "; " + range;
    return false;
  }
  out = BuiltinLevels()[n - 1];
  return true;
}

// The error_code overloads report trouble without throwing, so a path that cannot be examined ends
// in a message. Type and size are settled before anything is read, and a file of exactly
// MAX_FILE_BYTES still passes.
bool LoadFile(const std::string& path, LevelRecord& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = "no level file " + Printable(path);
    return false;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = Printable(path) + " is not a file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > MAX_FILE_BYTES) {
    error = ec ? "cannot read " + Printable(path) : Printable(path) + " is too large for a level record";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that would not open. An empty file sets the fail bit on `text`, not on `in`, so
  // it goes on to the JSON reader as an empty string.
  if (!in) {
    error = "cannot read " + Printable(path);
    return false;
  }
  if (!LevelRecordFromJson(text.str(), out, error)) {
    error = Printable(path) + ": " + error;
    return false;
  }
  return true;
}

// A name ending in .json counts even when nothing is there, so a mistyped path is reported as a
// missing file and not as an invalid code.
bool LooksLikeFile(const std::string& arg) {
  std::error_code ec;
  return arg.ends_with(".json") || std::filesystem::exists(arg, ec);
}

}  // namespace

bool LoadLevelArgument(const std::string& arg, LevelRecord& out, std::string& error) {
  LevelRecord record = EmptyEditorRecord();
  if (arg.starts_with(BUILTIN_PREFIX)) {
    if (!LoadBuiltin(std::string_view(arg).substr(BUILTIN_PREFIX.size()), record, error)) return false;
  } else if (!arg.starts_with(config::LINK_PREFIX) && LooksLikeFile(arg)) {
    if (!LoadFile(arg, record, error)) return false;
  } else {
    std::string creatorLine;
    const std::optional<std::string> code = FindCode(arg, CodeReader::PlayByCode);
    // No code found, a code that does not decode and text that does not parse all end in the same
    // message.
    const std::optional<std::string> text = code ? decode(*code) : std::nullopt;
    if (!text || !ParseLevelText(*text, record, creatorLine)) {
      error = std::string(INVALID_CODE_MESSAGE);
      return false;
    }
    // A shared level always has a creator, if only an anonymous one.
    record.creator = CreatorName(creatorLine);
  }
  // A value here is the reason for refusal; an empty optional means the record may be played.
  if (std::optional<std::string> reason = RefusalReason(record)) {
    error = "this level cannot be played: " + *reason;
    return false;
  }
  out = std::move(record);
  return true;
}

}  // namespace tirvo::cli
