// Small UTF-8 helpers for text that arrives from outside (typed, pasted, decoded).
#pragma once

#include <cstddef>
#include <string>

namespace tirvo {

// The text with every byte that is not part of a well-formed character (and NUL) as '?'.
std::string ValidUtf8(const std::string& text);
// Number of characters (code points) in well-formed UTF-8.
size_t Utf8Length(const std::string& text);
// The first `chars` characters of well-formed UTF-8 (all of it when shorter).
std::string Utf8Prefix(const std::string& text, size_t chars);
// Byte offsets of the character boundary before and after `pos` in well-formed UTF-8
// (0 and the text's size at the ends).
size_t Utf8Prev(const std::string& text, size_t pos);
size_t Utf8Next(const std::string& text, size_t pos);

}  // namespace tirvo
