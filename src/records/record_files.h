#pragma once
// The two all-time records, fewest moves and fastest time, each in a small file.
#include <cstdint>
#include <string>

#include "game/game.h"

namespace zorvana {

void openRecordFiles(Game& game);
// When the win screen is left: each record that the solved puzzle beat is stored.
void saveRecords(Game& game);
// F10 during play: both records back to 999 moves and "59:59", both files written.
void resetRecords(Game& game);

// Strictly better only: an equal result sets no record.
[[nodiscard]] bool movesRecordBeaten(const GameState& state);
// "MM:SS" texts with leading zeros sort by time when compared code by code.
[[nodiscard]] bool speedRecordBeaten(const GameState& state);

// The stored form of the moves record: the count little-endian, then a blank.
[[nodiscard]] std::string movesRecordBytes(std::int16_t moves);

}  // namespace zorvana
