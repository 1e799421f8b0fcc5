// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A tone of the speaker as scheduled by the console: the schedule is the only
// clock of the tones, whether or not a sound device plays them.
#include <cstdint>

namespace zorvana {

// One clock tick of the PC timer: 65536 / 1193182 seconds (about 18.2 a second).
inline constexpr double kTickSeconds = 65536.0 / 1193182.0;

// The short warning beep.
inline constexpr double kBeepFrequencyHz = 800.0;
inline constexpr double kBeepSeconds = 0.25;

struct Tone {
  double frequency_hz = 0.0;
  // On the back end's monotonic clock, in seconds; a tone that follows another starts
  // exactly where the one before ended, so fractional ticks never drift.
  double start_s = 0.0;
  double duration_s = 0.0;
  bool isBeep = false;
  // The tone that answers a key the game refuses (the beep, or its own warning tone):
  // where no sound is heard, a front end may give it another way.
  bool isWarning = false;
  // Given in answer to a key the player typed (a move's click, a refusal): the player
  // hears it at once only from a device kept ready. A tone that follows an idle wait,
  // the frame flash's, answers none and may come from a device that wakes less often.
  bool answersKey = false;
  [[nodiscard]] double end_s() const { return start_s + duration_s; }
};

}  // namespace zorvana
