// The seeded and the list-backed random sources.
#include "platform/RandomSource.h"

namespace tirvo {

// Both sources advance one member per number handed out, a wrapping 64-bit sum or a list index, so
// the order of calls decides who gets which number.
uint64_t SeededRandomSource::NextBits() {
  uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double SeededRandomSource::Next() {
  // Keeping 53 bits makes the largest result 1 - 2^-53, so 1.0 is never returned.
  return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

double ListRandomSource::Next() {
  if (m_Next >= m_Numbers.size()) throw RandomSourceExhausted(m_Next);
  return m_Numbers[m_Next++];
}

}  // namespace tirvo
