#include "console/random_generator.h"

#include <cstring>

namespace zorvana {

void RandomGenerator::seed(double seed) {
  // The bits of the double (std::bit_cast is missing from some standard libraries the game is built with).
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  const auto mixed = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
  state_ = (mixed << 8) | (state_ & 0xFF);
}

double RandomGenerator::nextFraction() {
  state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 16598013u + 12820163u) & 0xFFFFFF);
  return static_cast<double>(state_) / 16777216.0;
}

}  // namespace zorvana
