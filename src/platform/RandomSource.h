// The injected source of uniform random reals in [0, 1): seeded for play, a fixed list for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tirvo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform real in [0, 1).
  virtual double Next() = 0;
};

// Thrown by a source that has no numbers left; a generation cannot go on without them.
class RandomSourceExhausted final : public std::runtime_error {
 public:
  explicit RandomSourceExhausted(std::size_t used)
      : std::runtime_error("the random numbers ran out after " + std::to_string(used)), m_Used(used) {}
  std::size_t Used() const { return m_Used; }

 private:
  std::size_t m_Used;
};

// splitmix64 (Steele, Lea, Flood 2014): the state advances by the golden-ratio constant and each
// output is the mixed state; the top 53 bits make the double. Same seed, same numbers, everywhere.
class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(uint64_t seed) : m_State(seed) {}
  double Next() override;
  uint64_t NextBits();

 private:
  uint64_t m_State;
};

// Hands out the given numbers in order, then throws RandomSourceExhausted. Values outside [0, 1)
// are handed out as they are; callers that index with them must clamp.
class ListRandomSource final : public RandomSource {
 public:
  explicit ListRandomSource(std::vector<double> numbers) : m_Numbers(std::move(numbers)) {}
  double Next() override;
  std::size_t Used() const { return m_Next; }
  std::size_t Remaining() const { return m_Numbers.size() - m_Next; }

 private:
  std::vector<double> m_Numbers;
  std::size_t m_Next = 0;
};

}  // namespace tirvo
