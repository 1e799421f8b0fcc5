// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/tone_list.h"

#include <algorithm>

namespace zorvana::testing {

// Splits a list of tones on the isBeep flag, counting one part and copying the other, and turns a
// length in seconds into ticks by dividing by kTickSeconds.
int beepCount(const std::vector<Tone>& tones) {
  return static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const Tone& t) { return t.isBeep; }));
}

std::vector<Tone> tonesBesideBeeps(const std::vector<Tone>& tones) {
  std::vector<Tone> played;
  std::copy_if(tones.begin(), tones.end(), std::back_inserter(played),
               [](const Tone& t) { return !t.isBeep; });
  return played;
}

double ticksOf(const Tone& tone) {
  return tone.duration_s / kTickSeconds;
}

}  // namespace zorvana::testing
