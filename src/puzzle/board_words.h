// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The board told in words, for a player who hears the game rather than sees it.
#include <cstdint>
#include <string>

#include "puzzle/board.h"

namespace zorvana {

// One tile as a player names it: its letter, or "blank".
[[nodiscard]] std::string tileWord(std::uint8_t code);
// The box row by row: "O E S / B S blank".
[[nodiscard]] std::string boxWords(const Board& board);
// The way a tile travels: "down", "up", "right", "left".
[[nodiscard]] std::string directionWord(Direction direction);
// A clue as the player reads it under the box, the blanks after it dropped.
[[nodiscard]] std::string clueWords(const std::string& clue);

}  // namespace zorvana
