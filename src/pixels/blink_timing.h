// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// When blinking text and the cursor are lit, as the VGA card times them: its
// 70 Hz frames counted, the cursor turning over every 8 frames and blinking text
// every 16 (text lit for about 0.23 s, dark for as long: about twice a second).
#include "console/shown_frame.h"

namespace zorvana::pixels {

inline constexpr double kVgaFramesPerSecond = 25'175'000.0 / (800.0 * 449.0);  // 70.086
inline constexpr int kCursorHalfPeriodFrames = 8;
inline constexpr int kTextHalfPeriodFrames = 16;

struct BlinkPhase {
  bool textLit = true;    // blinking characters show their foreground
  bool cursorLit = true;  // a visible cursor is drawn
  friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

// The phase at a moment of any monotonic clock whose zero starts both lit.
[[nodiscard]] BlinkPhase blinkPhaseAt(double time_s);
// The first moment after time_s at which blinking text turns over, and the cursor.
[[nodiscard]] double nextTextBlinkChange_s(double time_s);
[[nodiscard]] double nextCursorBlinkChange_s(double time_s);
// The two, as the shown frame asks of a screen that draws both.
inline constexpr BlinkTurns kVgaBlinkTurns{.text = nextTextBlinkChange_s, .cursor = nextCursorBlinkChange_s};

}  // namespace zorvana::pixels
