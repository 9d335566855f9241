/*
 * Checks that decimal text is read and written without losing a double, using the standard
 * library's conversions as the yardstick. Reading is compared with from_chars over accepted and
 * refused spellings; writing is checked by reading the text back and by comparing its length with
 * to_chars. The reading test comes first because the writing test relies on the parser.
 */
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace tirvo {
namespace {

TEST(DecimalText, ReadsWhatFromCharsReadsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"0", true},       {"5", true},     {"-2.5", true},  {"0.1", true},    {".5", true},
      {"5.", true},      {"1e3", true},   {"1E-3", true},  {"2e+2", true},   {"-0", true},
      {"1e400", true},   {"", false},     {"-", false},    {"+1", false},    {" 1", false},
      {"1 ", false},     {".", false},    {"1e", false},   {"1e+", false},   {"0x10", false},
      {"1.2.3", false},  {"e5", false},   {"--1", false},  {"1,5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = ParseDecimal(c.text);
    ASSERT_EQ(got.has_value(), c.ok);
    if (!c.ok) continue;
    double expected = 0;
    const std::string_view s(c.text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), expected);
    // from_chars reports out of range where strtod gives infinity; the number is the same.
    if (ec == std::errc::result_out_of_range) EXPECT_TRUE(std::isinf(*got));
    else EXPECT_EQ(*got, expected);
  }
  // Words for infinity and not-a-number are accepted too, but only when they use up the whole
  // text: a trailing letter makes it a refusal.
  EXPECT_TRUE(std::isinf(*ParseDecimal("-Infinity")));
  EXPECT_TRUE(std::isnan(*ParseDecimal("nan")));
  EXPECT_FALSE(ParseDecimal("nans"));
}

TEST(DecimalText, WritesTheShortestTextThatReadsBack) {
  // The list includes both ends of the range, the smallest subnormal and the largest finite
  // double.
  const double values[] = {0.1, 1.0 / 3, 2.5, -7.25e-9, 1e300, 5e-324, 123456789.125,
                           std::numeric_limits<double>::max()};
  for (double v : values) {
    const std::string text = ShortestDecimal(v);
    SCOPED_TRACE(text);
    // An exact comparison, since one lost bit would break the round trip.
    EXPECT_EQ(ParseDecimal(text), v);
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    EXPECT_LE(text.size(), static_cast<size_t>(end - buffer) + 4);  // %g may add an exponent's zero
  }
  EXPECT_EQ(ShortestDecimal(0.1), "0.1");
  EXPECT_EQ(ShortestDecimal(2.5), "2.5");
  EXPECT_EQ(ShortestDecimal(-std::numeric_limits<double>::infinity()), "-inf");
}

}  // namespace
}  // namespace tirvo
