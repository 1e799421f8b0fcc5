// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading the tones a game played: the beeps apart from the tones of given pitches.
#include <vector>

#include "console/tone.h"

namespace zorvana::testing {

[[nodiscard]] int beepCount(const std::vector<Tone>& tones);
// Every tone that is not a beep, in the order played.
[[nodiscard]] std::vector<Tone> tonesBesideBeeps(const std::vector<Tone>& tones);
// A tone's length in clock ticks.
[[nodiscard]] double ticksOf(const Tone& tone);

}  // namespace zorvana::testing
