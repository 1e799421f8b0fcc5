// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/picture_changes.h"

#include <cstring>

#include "pixels/screen_image.h"

namespace zorvana::pixels {
namespace {

// Finds which 8x16 blocks differ between two pictures and joins neighbours into rectangles.
// changedRects fills a grid of flags by comparing bytes and hands it to rectsOf, which also serves
// callers that already know their changed blocks. Nothing is kept between calls.
constexpr int kBytesPerPixel = 4;
constexpr std::size_t kRowBytes = std::size_t{kImageWidth} * kBytesPerPixel;
constexpr std::size_t kBlockBytes = std::size_t{kBlockWidth_px} * kBytesPerPixel;

// Both spans must hold a whole picture, 640 x 400 x 4 = 1,024,000 bytes, because memcmp reads
// through raw pointers with no bounds check.
bool blockDiffers(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after, int blockRow,
                  int blockColumn) {
  for (int line = 0; line < kBlockHeight_px; ++line) {
    const std::size_t offset = static_cast<std::size_t>(blockRow * kBlockHeight_px + line) * kRowBytes +
                               static_cast<std::size_t>(blockColumn) * kBlockBytes;
    if (std::memcmp(before.data() + offset, after.data() + offset, kBlockBytes) != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<PixelRect> changedRects(std::span<const std::uint8_t> before,
                                    std::span<const std::uint8_t> after) {
  ChangedBlocks changed{};
  for (int blockRow = 0; blockRow < kBlockRows; ++blockRow) {
    for (int blockColumn = 0; blockColumn < kBlockColumns; ++blockColumn) {
      changed.at(static_cast<std::size_t>(blockRow)).at(static_cast<std::size_t>(blockColumn)) =
          blockDiffers(before, after, blockRow, blockColumn);
    }
  }
  return rectsOf(changed);
}

std::vector<PixelRect> rectsOf(const ChangedBlocks& changed) {
  std::vector<PixelRect> rects;
  for (int blockRow = 0; blockRow < kBlockRows; ++blockRow) {
    const auto& row = changed.at(static_cast<std::size_t>(blockRow));
    int runStart = -1;
    // Runs one step past the last column, where blockChanged is false, so that a run touching the
    // right edge is closed too.
    for (int blockColumn = 0; blockColumn <= kBlockColumns; ++blockColumn) {
      const bool blockChanged = blockColumn < kBlockColumns && row.at(static_cast<std::size_t>(blockColumn));
      if (blockChanged && runStart < 0) runStart = blockColumn;
      if (!blockChanged && runStart >= 0) {
        // Columns 3 to 5 changed in row 2 are closed at column 6, giving left 24, top 32, width
        // 24, height 16.
        rects.push_back(PixelRect{runStart * kBlockWidth_px, blockRow * kBlockHeight_px,
                                  (blockColumn - runStart) * kBlockWidth_px, kBlockHeight_px});
        runStart = -1;
      }
    }
  }
  return rects;
}

}  // namespace zorvana::pixels
