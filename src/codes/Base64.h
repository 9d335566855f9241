// Standard Base64 (RFC 4648 alphabet, "=" padding, one line) for level codes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tirvo {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Codes arrive pasted from chats and web pages, so ASCII whitespace anywhere is skipped and
// missing padding is accepted. Gives none for any other character outside the alphabet, for
// "=" before the end or beyond two, and for a length that cannot come from whole bytes.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace tirvo
