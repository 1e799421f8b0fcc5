#pragma once
// What changed between two pictures of the PC's screen, in whole character cells of
// 8x16 pixels joined along each row, so that a window redraws only those: the clock's
// second is a few cells, not the whole screen.
#include <cstdint>
#include <span>
#include <vector>

#include "console/text_screen.h"

namespace zorvana::window {

// A rectangle of the 640x400 picture, in its pixels.
struct PixelRect {
  int left_px = 0;
  int top_px = 0;
  int width_px = 0;
  int height_px = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline constexpr int kBlockWidth_px = 8;
inline constexpr int kBlockHeight_px = 16;

// Both pictures are 640x400, four bytes a pixel. Each run of changed blocks in a row
// of blocks is one rectangle, from the top row down and left to right.
std::vector<PixelRect> changedRects(std::span<const std::uint8_t> before,
                                    std::span<const std::uint8_t> after);

// What can change in the picture of the screen's shown page when only the blink phase
// turns: the cursor's cell where the cursor turns over, and each run of blinking cells
// in a row where the text does; so that a turn of the phase needs no comparison of
// whole pictures.
std::vector<PixelRect> blinkRects(const TextScreen& screen, bool cursorTurns, bool textTurns);

}  // namespace zorvana::window
