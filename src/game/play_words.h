// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the play loop tells a player who hears the game: each sentence made from the
// game's own values (the board, the clue, the count), never read back from the screen.
#include <cstdint>
#include <string>

#include "puzzle/board.h"
#include "records/records.h"
#include "shared/switch.h"

namespace zorvana {

// The start of play: "the box: O E S / B S blank; clue: kisses".
[[nodiscard]] std::string startWords(const Board& board, const std::string& clue);
// Back from the help or the peek window, with what the puzzle costs so far.
[[nodiscard]] std::string backToBoxWords(const Board& board, const std::string& clue, std::int16_t score);
// A tile that slid into the blank, now at `cell`: "S moved left; count 3", and the
// word the box spells when that move solved it.
[[nodiscard]] std::string moveWords(const Board& board, int cell, Direction direction, std::int16_t score);
// An arrow with no tile on that side of the blank.
[[nodiscard]] std::string refusedMoveWords(Direction direction);
// A tap on a tile that cannot slide, at `cell`.
[[nodiscard]] std::string refusedTapWords(const Board& board, int cell);
// F9: the clock stands still at this "MM:SS".
[[nodiscard]] std::string timeOutWords(const std::string& clockText);
// The key that ends a time-out: the clock runs on from this "MM:SS".
[[nodiscard]] std::string timeOutOverWords(const std::string& clockText);
// F4 and F5: "frame flash on", "celebration noise off".
[[nodiscard]] std::string switchWords(const std::string& what, Switch state);
// F10: the records as they now stand.
[[nodiscard]] std::string recordsResetWords(const Records& records);

}  // namespace zorvana
