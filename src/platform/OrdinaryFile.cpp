// Bounded reads and guarded writes of files named from outside, and arguments fit for one line.
#include "platform/OrdinaryFile.h"

#include <filesystem>
#include <fstream>

#include "platform/Utf8.h"

namespace tirvo {
namespace {

namespace fs = std::filesystem;

// Each phrase carries its own article, since callers put it straight after "is".
const char* KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "not an ordinary file";
  }
}

std::string SizeText(size_t bytes) {
  // Only whole megabytes are shortened, so the bound shown is exact: 2097152 gives "2 MB", 1500000
  // stays "1500000 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

// 'path', printable. Built by appending: GCC 12 at -O3 takes `"'" + text` for an overlapping copy
// (a false -Wrestrict).
std::string Quoted(const std::string& path) {
  std::string out = "'";
  out += Printable(path);
  out += "'";
  return out;
}

}  // namespace

std::optional<std::string> ReadOrdinaryFile(const std::string& path, size_t maxBytes, std::string& error) {
  std::error_code ec;
  // Symbolic links are followed, so a link to a FIFO is judged as a FIFO.
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = std::string("cannot read ") + Quoted(path);
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    error = Quoted(path) + " is " + KindOf(status.type()) + ", not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text;
  // One byte past the bound tells a file that grew since it was looked at.
  text.resize(maxBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file within the bound ends before the buffer is full, which sets both eof and fail; that is
  // success here. A failed open sets fail without eof and is refused.
  if (in.bad() || (!in && !in.eof())) {
    error = std::string("cannot read ") + Quoted(path);
    return std::nullopt;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  // With maxBytes 10 the buffer holds 11: a 10-byte file passes, and a longer one fills all 11 and
  // is refused.
  if (text.size() > maxBytes) {
    error = Quoted(path) + " is larger than " + SizeText(maxBytes);
    return std::nullopt;
  }
  return text;
}

bool WritableAsOrdinaryFile(const std::string& path, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // True speaks only of the kind of file; opening it for writing can still fail.
  if (!fs::exists(status) || fs::is_regular_file(status)) return true;
  error = Quoted(path) + " is " + KindOf(status.type()) + ", not a file to write";
  return false;
}

std::string Printable(std::string_view argument) {
  constexpr size_t LIMIT = 200;
  // Cleaning and cutting come before escaping, so no escape is split, but the result can be longer
  // than LIMIT.
  const std::string valid = ValidUtf8(std::string(argument));
  const std::string cut = Utf8Prefix(valid, LIMIT);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < cut.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(cut[i]);
    // Doubling keeps a typed \x0a distinct from an escaped newline.
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      // High digit first: a newline, 0x0a, becomes \x0a.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else if (c == 0xC2 && i + 1 < cut.size() && static_cast<unsigned char>(cut[i + 1]) < 0xA0) {
      // U+0080 to U+009F: the terminal's other control characters.
      const unsigned char d = static_cast<unsigned char>(cut[++i]);
      out += "\\u00";
      out += hex[d >> 4];
      out += hex[d & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  // Compared before escaping, so added escape characters never hide a cut.
  if (cut.size() < valid.size()) out += "...";
  return out;
}

}  // namespace tirvo
