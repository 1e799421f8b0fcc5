// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/tick_draws.h"

#include <algorithm>
#include <array>

#include "console/random_generator.h"

namespace zorvana {
namespace {

constexpr std::uint32_t kStates = RandomGenerator::kStateMask + 1;

// The draws of a tick are its base state plus the multiplier times each low byte:
// those 256 steps, sorted.
const std::array<std::uint32_t, kDrawsPerTick>& sortedSteps() {
  static const std::array<std::uint32_t, kDrawsPerTick> steps = [] {
    std::array<std::uint32_t, kDrawsPerTick> sorted{};
    for (std::uint32_t low = 0; low < kDrawsPerTick; ++low) {
      sorted[low] = static_cast<std::uint32_t>((std::uint64_t{low} * RandomGenerator::kMultiplier) % kStates);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  return steps;
}

// The first state whose draw gives the puzzle after `puzzles` of `count`.
std::uint32_t firstStateOf(std::int64_t puzzles, std::int16_t count) {
  return static_cast<std::uint32_t>((puzzles * kStates + count - 1) / count);
}

}  // namespace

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

bool tickOffersAnyOf(double seed_s, std::span<const std::int16_t> unplayed, std::int16_t count) {
  const auto& steps = sortedSteps();
  const std::uint32_t base = RandomGenerator::stepped(RandomGenerator::seededBits(seed_s));
  for (const std::int16_t puzzle : unplayed) {
    // The states that give this puzzle are one range; is base + some step in it?
    const std::uint32_t first = firstStateOf(puzzle - 1, count);
    const std::uint32_t width = firstStateOf(puzzle, count) - first;
    const std::uint32_t from = (first + kStates - base) % kStates;
    const auto step = std::lower_bound(steps.begin(), steps.end(), from);
    if (step != steps.end() && *step - from < width) return true;
    if (from + width > kStates && steps.front() < from + width - kStates) return true;
  }
  return false;
}

}  // namespace zorvana
