#include "puzzle/tick_draws.h"

#include "console/random_generator.h"

namespace zorvana {

bool tickOffersUnplayed(double seed_s, const std::vector<std::uint8_t>& played) {
  const auto count = static_cast<std::int16_t>(played.size());
  const std::uint32_t upper = RandomGenerator::seededBits(seed_s);
  // No early exit: the compiler keeps the 256 independent draws in flight at once.
  bool offers = false;
  for (std::uint32_t low = 0; low < kDrawsPerTick; ++low) {
    const std::int16_t puzzle = puzzleOfState(RandomGenerator::stepped(upper | low), count);
    offers |= played[static_cast<std::size_t>(puzzle - 1)] == 0;
  }
  return offers;
}

}  // namespace zorvana
