// Our own small Base64 codec: the alphabet table and a strict-but-forgiving decoder.
#include "codes/Base64.h"

#include <array>

namespace tirvo {
namespace {

// Turns bytes into Base64 text and back. The encoder indexes the alphabet by sextet, and the
// decoder looks each character up in a 256-entry table built at compile time from that same
// alphabet, so the two directions cannot drift apart. Negative table values mark characters that
// carry no data: whitespace to skip, padding to count, and the rest, which end the decode with no
// result.
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int NOT_BASE64 = -1;
constexpr int SKIP = -2;
constexpr int PAD = -3;

constexpr std::array<int, 256> MakeTable() {
  std::array<int, 256> t{};
  // The zeros of the initialiser would make each unlisted byte read as the sextet for "A", so the
  // whole table is marked invalid before the valid entries go in.
  for (int& v : t) v = NOT_BASE64;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(ALPHABET[i])] = i;
  for (unsigned char c : {' ', '\t', '\r', '\n', '\v', '\f'}) t[c] = SKIP;
  t['='] = PAD;
  return t;
}
constexpr std::array<int, 256> TABLE = MakeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Four characters per started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, read off as four sextets from the top: "Man" is 0x4D616E, giving
    // 19, 22, 5, 46, or "TWFu".
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += ALPHABET[(v >> 6) & 63];
    out += ALPHABET[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The leftover bytes sit at the top of the 24 bits with zeros below, and "=" fills the places
    // without data: "M" alone becomes "TQ==".
    std::uint32_t v = bytes[i] << 16;
    if (rest == 2) v |= bytes[i + 1] << 8;
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t acc = 0;
  int held = 0;  // sextets in acc
  int pads = 0;
  // The unsigned type matters: a plain char above 127 could be negative and index before the
  // table.
  for (unsigned char c : text) {
    const int v = TABLE[c];
    if (v == SKIP) continue;
    if (v == NOT_BASE64) return std::nullopt;
    if (v == PAD) {
      ++pads;
      continue;
    }
    if (pads > 0) return std::nullopt;  // data after padding
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    if (++held == 4) {
      out.push_back(static_cast<std::uint8_t>(acc >> 16));
      out.push_back(static_cast<std::uint8_t>(acc >> 8));
      out.push_back(static_cast<std::uint8_t>(acc));
      acc = 0;
      held = 0;
    }
  }
  // A final group of one sextet cannot hold a byte; padding must complete the group exactly.
  if (held == 1) return std::nullopt;
  // Padding is optional but must be exact when present: "TQ" and "TQ==" pass, while "TQ=" (2 + 1)
  // and a lone "====" (no data held) fail.
  if (pads > 0 && (held == 0 || held + pads != 4)) return std::nullopt;
  // Two sextets hold 12 bits, one byte and 4 spare; three hold 18, two bytes and 2 spare. The
  // shifts drop the spare low bits.
  if (held == 2) {
    out.push_back(static_cast<std::uint8_t>(acc >> 4));
  } else if (held == 3) {
    out.push_back(static_cast<std::uint8_t>(acc >> 10));
    out.push_back(static_cast<std::uint8_t>(acc >> 2));
  }
  return out;
}

}  // namespace tirvo
