// Checks the grammar itself, then lets strtod round; the game never changes the C locale, so the
// point is always '.'.
#include "platform/DecimalText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tirvo {
namespace {

// Converts doubles to and from text. ParseDecimal strips one minus, matches the infinity and nan
// words in either letter case, and passes the rest to strtod only if IsPlainDecimal accepts it
// whole, so leading spaces, a plus sign or hex give nullopt. ShortestDecimal writes forms that
// ParseDecimal can read back.
bool SameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text is digits [. digits] [e [+-] digits], with at least one digit before the exponent.
bool IsPlainDecimal(std::string_view text) {
  // Digits on both sides of the point share one count, so "5." and ".5" pass but "." fails.
  size_t i = 0, digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t expStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == expStart) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view body = negative ? text.substr(1) : text;
  if (SameLetters(body, "inf") || SameLetters(body, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (SameLetters(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
  if (!IsPlainDecimal(body)) return std::nullopt;
  // A string_view need not end in a null character, which strtod requires. The copy still includes
  // the minus.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

std::string ShortestDecimal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[40];
  // Stops at the first precision that reads back equal: 0.25 gives "0.2" at 1, then "0.25" at 2.
  // Seventeen digits are enough for every finite double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace tirvo
