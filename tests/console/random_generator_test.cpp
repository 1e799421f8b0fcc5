// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/random_generator.h"

#include <gtest/gtest.h>

namespace zorvana {
namespace {

// Checks a generator with 24 bits of state, whose draws are the new state divided by 2^24
// (16777216). A draw steps the state, and seeding overwrites its upper 16 bits, so results depend
// on what was drawn before as well as on the seed.
TEST(RandomGenerator, StepsFromItsStartState) {
  RandomGenerator random;
  EXPECT_DOUBLE_EQ(random.nextFraction(), 11837123 / 16777216.0);  // 0.7055475...
  EXPECT_DOUBLE_EQ(random.nextFraction(), 8949370 / 16777216.0);
  EXPECT_DOUBLE_EQ(random.nextFraction(), 9722709 / 16777216.0);
}

TEST(RandomGenerator, SeedingReplacesTheUpperSixteenBitsOnly) {
  struct Case {
    double seed;
    std::uint32_t state;
    double firstFraction;
  };
  // The states match the top 32 bits of the seed as a double, folded by exclusive or: 36000.0
  // begins 0x40e19400, and 0x40e1 with 0x9400 gives 0xd4e1, hence 0xd4e100.
  const Case cases[] = {
      {0.0, 0x000000, 12820163 / 16777216.0},     {1.0, 0x3ff000, 12832451 / 16777216.0},
      {36000.0, 0xd4e100, 588739 / 16777216.0},   {43210.5, 0x59b500, 13270979 / 16777216.0},
      {86399.94, 0x570a00, 6717635 / 16777216.0},
  };
  for (const auto& c : cases) {
    RandomGenerator random;
    random.seed(c.seed);
    EXPECT_EQ(random.state(), c.state) << c.seed;
    EXPECT_DOUBLE_EQ(random.nextFraction(), c.firstFraction) << c.seed;
  }
}

TEST(RandomGenerator, TheSameSeedTwiceDoesNotRepeatTheDraw) {
  RandomGenerator random;
  random.seed(36000.0);
  const double first = random.nextFraction();
  // The first draw left state 588739, or 0x08fbc3. Seeding keeps the low byte, so the state is now
  // 0xd4e1c3 instead of 0xd4e100.
  random.seed(36000.0);
  const double second = random.nextFraction();
  EXPECT_DOUBLE_EQ(first, 588739 / 16777216.0);
  EXPECT_DOUBLE_EQ(second, 15975802 / 16777216.0);
}

}  // namespace
}  // namespace zorvana
