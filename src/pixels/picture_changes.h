// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What changed between two pictures of the PC's screen, in whole character cells of
// 8x16 pixels joined along each row, so that a window redraws only those: the clock's
// second is a few cells, not the whole screen.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pixels/font.h"
#include "pixels/screen_image.h"

namespace zorvana::pixels {

// A rectangle of the 640x400 picture, in its pixels.
struct PixelRect {
  int left_px = 0;
  int top_px = 0;
  int width_px = 0;
  int height_px = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A block is a character cell of 80 columns; a cell of 40 is two.
inline constexpr int kBlockWidth_px = kGlyphWidth;
inline constexpr int kBlockHeight_px = kGlyphHeight;

// Both pictures are 640x400, four bytes a pixel. Each run of changed blocks in a row
// of blocks is one rectangle, from the top row down and left to right.
std::vector<PixelRect> changedRects(std::span<const std::uint8_t> before,
                                    std::span<const std::uint8_t> after);

inline constexpr int kBlockRows = kImageHeight / kBlockHeight_px;
inline constexpr int kBlockColumns = kImageWidth / kBlockWidth_px;
// Which blocks differ, row by row: what a picture changed in place in a few cells knows.
using ChangedBlocks = std::array<std::array<bool, kBlockColumns>, kBlockRows>;

// The rectangles of the changed blocks, as changedRects gives them.
std::vector<PixelRect> rectsOf(const ChangedBlocks& changed);

}  // namespace zorvana::pixels
