// Base64 against the RFC 4648 vectors, plus what the decoder refuses and forgives.
#include "codes/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace tirvo {
namespace {

// Checks the Base64 encoder and decoder against known pairs, against each other on generated
// bytes, and on damaged input. The decoder returns an optional, so a refusal is distinct from an
// empty result.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, Rfc4648VectorsBothWays) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(Base64Encode(Bytes(plain)), coded) << plain;
    // For the empty string, the decoder has to return an empty vector; a refusal would not compare
    // equal.
    EXPECT_EQ(Base64Decode(coded), Bytes(plain)) << coded;
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::mt19937 rng(7);
  // Lengths 0 to 69 meet each remainder modulo 3, and so each amount of padding. 69 bytes give 92
  // characters, past the 76 at which MIME encoders break lines.
  for (int len = 0; len < 70; ++len) {
    std::vector<std::uint8_t> bytes(len);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    const std::string coded = Base64Encode(bytes);
    EXPECT_EQ(coded.size() % 4, 0u);
    EXPECT_EQ(coded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64Decode(coded), bytes);
  }
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64, ForgivesWhitespaceAndMissingPadding) {
  EXPECT_EQ(Base64Decode(" Zm9v\r\nYmE=\n"), Bytes("fooba"));
  EXPECT_EQ(Base64Decode("Zm9vYg"), Bytes("foob"));
  EXPECT_EQ(Base64Decode("Zm8"), Bytes("fo"));
}

TEST(Base64, RefusesWhatNoEncoderWrites) {
  // Padding may be left out whole but not in part: "Zg=" fails. "Zm9vY" ends in a lone character,
  // whose 6 bits cannot fill a byte, and '-' and '_' belong to the URL alphabet.
  for (const char* bad : {"Zm9v!", "Zm-v", "Zm_v", "Zg==Zg==", "Z===", "Zm9vY", "=", "Zg=", "Zm9v=", "Zg===",
                          "Zm\x80v"})
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

}  // namespace
}  // namespace tirvo
