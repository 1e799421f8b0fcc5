#pragma once
// The game's random generator: a 24-bit linear congruential state. Seeding
// replaces only the upper 16 bits, so the same seed twice does not repeat a draw.
#include <cstdint>

namespace zorvana {

class RandomGenerator {
 public:
  static constexpr std::uint32_t kStartState = 0x50000;

  void seed(double seed);
  // The next number in [0, 1).
  double nextFraction();
  [[nodiscard]] std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = kStartState;
};

}  // namespace zorvana
