// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/blink_timing.h"

#include <cmath>
#include <cstdint>

namespace zorvana::pixels {
namespace {

// Turns a clock reading in seconds into a number of whole VGA frames, from which both the lit
// phases and the moments of the next turns are worked out.
std::int64_t frameAt(double time_s) {
  return static_cast<std::int64_t>(std::floor(time_s * kVgaFramesPerSecond));
}

// Goes to the next multiple of halfPeriodFrames beyond the current frame: frame 16 with a half
// period of 8 gives (16 / 8 + 1) * 8 = 24, not 16 again.
double nextTurn_s(double time_s, int halfPeriodFrames) {
  const std::int64_t next = (frameAt(time_s) / halfPeriodFrames + 1) * halfPeriodFrames;
  return static_cast<double>(next) / kVgaFramesPerSecond;
}

}  // namespace

BlinkPhase blinkPhaseAt(double time_s) {
  const std::int64_t frame = frameAt(time_s);
  return {.textLit = (frame / kTextHalfPeriodFrames) % 2 == 0,
          .cursorLit = (frame / kCursorHalfPeriodFrames) % 2 == 0};
}

double nextTextBlinkChange_s(double time_s) {
  return nextTurn_s(time_s, kTextHalfPeriodFrames);
}

double nextCursorBlinkChange_s(double time_s) {
  return nextTurn_s(time_s, kCursorHalfPeriodFrames);
}

}  // namespace zorvana::pixels
