// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/blink_timing.h"

#include <cmath>
#include <cstdint>

namespace zorvana::pixels {
namespace {

std::int64_t frameAt(double time_s) {
  return static_cast<std::int64_t>(std::floor(time_s * kVgaFramesPerSecond));
}

}  // namespace

BlinkPhase blinkPhaseAt(double time_s) {
  const std::int64_t frame = frameAt(time_s);
  return {.textLit = (frame / kTextHalfPeriodFrames) % 2 == 0,
          .cursorLit = (frame / kCursorHalfPeriodFrames) % 2 == 0};
}

double nextBlinkChange_s(double time_s) {
  // The cursor turns over on every eighth frame, and the text only on such frames.
  const std::int64_t next = (frameAt(time_s) / kCursorHalfPeriodFrames + 1) * kCursorHalfPeriodFrames;
  return static_cast<double>(next) / kVgaFramesPerSecond;
}

}  // namespace zorvana::pixels
