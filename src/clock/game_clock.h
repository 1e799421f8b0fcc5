#pragma once
// The game clock in the TIMER box, the 15-second frame flash and the time-out.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void refreshClock(Game& game);
void timeOutKey(Game& game);
void waitForResume(Game& game);
void resumeClock(Game& game);

}  // namespace zorvana
