#include "records/win_sequence.h"

namespace zorvana {

void runWinSequence(Game& /*game*/) {}

void playRisingSweep(Game& /*game*/) {}

void toggleNoise(Game& /*game*/) {}

}  // namespace zorvana
