#pragma once
// The four message screens of the win sequence, one for each record outcome.
#include "game/game.h"

namespace zorvana {

enum class RecordOutcome { BothRecords, MovesRecord, SpeedRecord, NoRecord };

[[nodiscard]] RecordOutcome recordOutcome(const GameState& state);
// Draws the message of that outcome on the written page, which the caller has cleared.
void drawWinMessage(Game& game, RecordOutcome outcome);

}  // namespace zorvana
