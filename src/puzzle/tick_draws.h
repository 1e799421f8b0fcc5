// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The draws of one clock tick. Every reseed within a tick sets the same upper bits
// of the generator and keeps the low byte of the draw before, and that low byte goes
// round all of its 256 values; so however many times the game reseeds and draws in
// one tick, its draws are the 256 that follow from the tick's reading, and only
// their order depends on the low byte the tick began with.
#include <cstdint>
#include <span>
#include <vector>

namespace zorvana {

inline constexpr int kDrawsPerTick = 256;

// The puzzle, 1 to count, that a draw leaving the generator in `state` gives:
// floor(fraction × count) + 1, the fraction being the state over 2^24.
[[nodiscard]] inline std::int16_t puzzleOfState(std::uint32_t state, std::int16_t count) {
  return static_cast<std::int16_t>(((std::uint64_t{state} * static_cast<std::uint64_t>(count)) >> 24) + 1);
}

// Whether some draw of the tick whose reading is `seed_s` gives a puzzle that
// `played` (one flag a puzzle, puzzle n at n - 1) does not mark.
[[nodiscard]] bool tickOffersUnplayed(double seed_s, const std::vector<std::uint8_t>& played);

// The same answer when few puzzles are left, `unplayed` of `count`, at a cost that
// grows with how many they are, not 256 draws: the last puzzles of a round wait the
// longest, up to thousands of ticks.
[[nodiscard]] bool tickOffersAnyOf(double seed_s, std::span<const std::int16_t> unplayed, std::int16_t count);

}  // namespace zorvana
