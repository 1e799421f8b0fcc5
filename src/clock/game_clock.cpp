#include "clock/game_clock.h"

namespace zorvana {

void refreshClock(Game& /*game*/) {}

void timeOutKey(Game& /*game*/) {}

void waitForResume(Game& /*game*/) {}

void resumeClock(Game& /*game*/) {}

}  // namespace zorvana
