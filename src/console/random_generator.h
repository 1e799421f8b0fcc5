// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's random generator: a 24-bit linear congruential state. Seeding
// replaces only the upper 16 bits, so the same seed twice does not repeat a draw.
#include <cstdint>

namespace zorvana {

class RandomGenerator {
 public:
  static constexpr std::uint32_t kStartState = 0x50000;
  static constexpr std::uint32_t kStateMask = 0xFFFFFF;
  static constexpr std::uint32_t kMultiplier = 16598013u;
  static constexpr std::uint32_t kIncrement = 12820163u;

  void seed(double seed);
  // The next number in [0, 1).
  double nextFraction();
  [[nodiscard]] std::uint32_t state() const { return state_; }

  // The upper 16 bits of the state that a reseed with `seed` leaves (in place).
  static std::uint32_t seededBits(double seed);
  // The state that the draw after `state` gives; its fraction is the state over 2^24.
  static constexpr std::uint32_t stepped(std::uint32_t state) {
    return static_cast<std::uint32_t>((std::uint64_t{state} * kMultiplier + kIncrement) & kStateMask);
  }

 private:
  std::uint32_t state_ = kStartState;
};

}  // namespace zorvana
