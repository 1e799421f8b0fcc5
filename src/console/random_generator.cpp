// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/random_generator.h"

#include <cstring>

namespace zorvana {

std::uint32_t RandomGenerator::seededBits(double seed) {
  // The bits of the double (std::bit_cast is missing from some standard libraries the game is built with).
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  return static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF) << 8;
}

void RandomGenerator::seed(double seed) {
  state_ = seededBits(seed) | (state_ & 0xFF);
}

double RandomGenerator::nextFraction() {
  state_ = stepped(state_);
  return static_cast<double>(state_) / 16777216.0;
}

}  // namespace zorvana
