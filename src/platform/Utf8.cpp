// UTF-8 validation and character counting.
#include "platform/Utf8.h"

#include <algorithm>

namespace tirvo {

// Repairs text from outside, then counts, cuts and steps through it by character. ValidUtf8 takes
// a length from the lead byte, checks the bytes after it, and copies the character or writes '?'
// for one byte. The other functions do not validate: they take each byte that is not a
// continuation byte (10xxxxxx) as a character's start.
std::string ValidUtf8(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    const auto c = static_cast<unsigned char>(in[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The bound is tested first, so the loop below can read in[i + k] without passing the end.
    bool ok = len > 0 && i + len <= in.size() && c != 0xC0 && c != 0xC1 && c <= 0xF4;
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(in[i + k]) >> 6) == 0x2;
    if (ok && len == 3) {  // no overlong forms, no surrogates
      const auto c1 = static_cast<unsigned char>(in[i + 1]);
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
    }
    if (ok && len == 4) {  // no overlong forms, nothing past U+10FFFF
      const auto c1 = static_cast<unsigned char>(in[i + 1]);
      ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
    }
    if (ok && c != 0) {
      out.append(in, i, len);
      i += len;
    } else {
      out.push_back('?');
      // Only one byte is given up, so the scan resumes right after it: E2 41 becomes "?A".
      i += 1;
    }
  }
  return out;
}

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  for (char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

std::string Utf8Prefix(const std::string& text, size_t chars) {
  size_t n = 0;
  // n counts the starts already passed: in "aéb" with chars = 2 the third start is at byte 3, so 3
  // bytes are kept.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == chars) return text.substr(0, i);
  return text;
}

namespace {
bool Continuation(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Prev(const std::string& text, size_t pos) {
  pos = std::min(pos, text.size());
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && Continuation(text[pos])) --pos;
  return pos;
}

size_t Utf8Next(const std::string& text, size_t pos) {
  if (pos >= text.size()) return text.size();
  ++pos;
  while (pos < text.size() && Continuation(text[pos])) ++pos;
  return pos;
}

}  // namespace tirvo
