/*
 * Finds which parts of the picture need drawing again, by two routes that share no state. One
 * compares the pixels of two whole pictures block by block; the other reads no pixels and works
 * from the shown page's blink attributes and the cursor's place. Both go along each row and join
 * neighbours into one rectangle, so that a change is covered by few of them.
 */
#include "window/picture_changes.h"

#include <cstring>

#include "window/picture_layout.h"

namespace zorvana::window {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr std::size_t kRowBytes = std::size_t{kPictureWidth_px} * kBytesPerPixel;
constexpr std::size_t kBlockBytes = std::size_t{kBlockWidth_px} * kBytesPerPixel;

// Stops at the first line that differs. Sizes are not checked here: both spans must hold a whole
// picture.
bool blockDiffers(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after, int blockRow,
                  int blockColumn) {
  for (int line = 0; line < kBlockHeight_px; ++line) {
    // Block row 2, column 3 starts at 32 * 2560 + 3 * 32 = byte 82016.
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
  constexpr int kBlockRows = kPictureHeight_px / kBlockHeight_px;
  constexpr int kBlockColumns = kPictureWidth_px / kBlockWidth_px;
  std::vector<PixelRect> rects;
  for (int blockRow = 0; blockRow < kBlockRows; ++blockRow) {
    int runStart = -1;
    // Runs one column past the last, which counts as unchanged, so that a run reaching the right
    // edge is closed too. With blocks 3 to 5 changed, column 6 closes a rectangle at 24, 24 pixels
    // wide.
    for (int blockColumn = 0; blockColumn <= kBlockColumns; ++blockColumn) {
      const bool changed = blockColumn < kBlockColumns && blockDiffers(before, after, blockRow, blockColumn);
      if (changed && runStart < 0) runStart = blockColumn;
      if (!changed && runStart >= 0) {
        rects.push_back(PixelRect{runStart * kBlockWidth_px, blockRow * kBlockHeight_px,
                                  (blockColumn - runStart) * kBlockWidth_px, kBlockHeight_px});
        runStart = -1;
      }
    }
  }
  return rects;
}

std::vector<PixelRect> blinkRects(const TextScreen& screen, bool cursorTurns, bool textTurns) {
  // 8 pixels on a screen 80 columns wide, 16 on one of 40.
  const int cellWidth_px = kPictureWidth_px / screen.width();
  std::vector<PixelRect> rects;
  const Page& page = screen.page(screen.shownPage());
  if (textTurns) {
    for (int row = 0; row < kScreenRows; ++row) {
      const auto& cells = page[static_cast<std::size_t>(row)];
      for (int column = 0; column < screen.width();) {
        if (!cells[static_cast<std::size_t>(column)].attribute.blink) {
          ++column;
          continue;
        }
        const int first = column;
        while (column < screen.width() && cells[static_cast<std::size_t>(column)].attribute.blink) ++column;
        rects.push_back(PixelRect{first * cellWidth_px, row * kBlockHeight_px,
                                  (column - first) * cellWidth_px, kBlockHeight_px});
      }
    }
  }
  // The cursor counts from 1, the page's cells from 0; a cursor outside the screen yields no
  // rectangle.
  const bool cursorOnScreen = screen.cursorRow() >= 1 && screen.cursorRow() <= kScreenRows &&
                              screen.cursorColumn() >= 1 && screen.cursorColumn() <= screen.width();
  if (cursorTurns && screen.cursorVisible() && cursorOnScreen) {
    rects.push_back(PixelRect{(screen.cursorColumn() - 1) * cellWidth_px,
                              (screen.cursorRow() - 1) * kBlockHeight_px, cellWidth_px, kBlockHeight_px});
  }
  return rects;
}

}  // namespace zorvana::window
