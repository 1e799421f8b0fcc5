#pragma once
// The two all-time records, fewest moves and fastest time, each in a small file.
#include <cstdint>

#include "game/game.h"

namespace zorvana {

void openRecordFiles(Game& game);
void saveRecords(Game& game);
void resetRecords(Game& game);

}  // namespace zorvana
