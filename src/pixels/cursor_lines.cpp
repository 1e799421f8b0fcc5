// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/cursor_lines.h"

#include <algorithm>

#include "pixels/font.h"

namespace zorvana::pixels {

std::optional<ScanLines> cursorScanLines(CursorShape shape) {
  int first = shape.startLine;
  int last = shape.stopLine;
  constexpr int kOldCellLines = 8;
  if (first >= 0 && last >= first && last < kOldCellLines) {
    // The BIOS's emulation: a two-line shape keeps to the bottom two lines, any other
    // is scaled from the 8-line cell.
    first = last == first + 1 ? (last + 1) * kGlyphHeight / kOldCellLines - 2
                              : (first + 1) * kGlyphHeight / kOldCellLines - 1;
    last = (last + 1) * kGlyphHeight / kOldCellLines - 1;
  }
  // A start below the stop shows no cursor on the VGA; lines past the cell are not drawn.
  if (first < 0 || first > last || first >= kGlyphHeight) return std::nullopt;
  return ScanLines{first, std::min(last, kGlyphHeight - 1)};
}

}  // namespace zorvana::pixels
