// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every tone of the game but the celebration's sweeps, by what it means.
#include "console/console.h"

namespace zorvana {

struct ToneSpec {
  double frequency_hz = 0.0;
  double ticks = 0.0;
  bool answersRefusedKey = false;  // where no sound is heard, a front end gives it another way
};

namespace tones {
inline constexpr ToneSpec kMoveClick{50, 2};
inline constexpr ToneSpec kRefusedMove{2500, 3, true};  // an arrow with no tile to slide, or a plain key
inline constexpr ToneSpec kRefusedKey{2500, 2, true};   // an extended key that means nothing in play
inline constexpr ToneSpec kReveal{5000, 4};
inline constexpr ToneSpec kStartPrompt{5000, 8};
inline constexpr ToneSpec kFlash{300, 4};
inline constexpr ToneSpec kFlashEnd{600, 1};
inline constexpr ToneSpec kSwitchKey{2000, 3};  // F4 and F6
inline constexpr ToneSpec kNoiseKey{2000, 2};   // F5
inline constexpr ToneSpec kTimeOut{500, 5};
inline constexpr ToneSpec kRecordReset{5000, 3};  // F10, before and after the files are written
inline constexpr ToneSpec kDriveAlarm{1500, 15};
}  // namespace tones

inline void play(Console& console, ToneSpec tone) {
  if (tone.answersRefusedKey) {
    console.playWarningTone(tone.frequency_hz, tone.ticks);
  } else {
    console.playTone(tone.frequency_hz, tone.ticks);
  }
}

}  // namespace zorvana
