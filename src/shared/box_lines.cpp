// SPDX-License-Identifier: GPL-2.0-or-later
#include "shared/box_lines.h"

#include <string>

#include "console/cp437.h"
#include "shared/layout.h"

namespace zorvana {
namespace {

// Draws three nested layers round the tiles, placing every line by its distance from the grid's
// corner at row 8, column 17. The grid covers rows 8 to 12 and columns 17 to 23; the inner ring
// lies one cell outside it and the outer ring two, so the layers share no cell and each can be
// redrawn alone.
constexpr int kTop = layout::kBoxTop;
constexpr int kLeft = layout::kBoxLeft;

void writeAt(Console& c, int row, int column, const std::string& codes) {
  c.moveCursor(row, column);
  c.writeLine(codes);
}

}  // namespace

void drawGridLines(Console& c) {
  static const std::string top = cp437::fromUtf8("╔═╦═╦═╗");
  static const std::string middle = cp437::fromUtf8("╠═╬═╬═╣");
  static const std::string bottom = cp437::fromUtf8("╚═╩═╩═╝");
  static const std::string upright = cp437::fromUtf8("║");
  writeAt(c, kTop, kLeft, top);
  // The uprights go singly to columns 17, 19, 21 and 23, which leaves the tiles at 18, 20 and 22
  // as they are.
  for (const int column : {kLeft, kLeft + 2, kLeft + 4, kLeft + 6}) writeAt(c, kTop + 1, column, upright);
  writeAt(c, kTop + 2, kLeft, middle);
  for (const int column : {kLeft, kLeft + 2, kLeft + 4, kLeft + 6}) writeAt(c, kTop + 3, column, upright);
  writeAt(c, kTop + 4, kLeft, bottom);
}

void drawInnerFrame(Console& c) {
  const std::string block(1, static_cast<char>(cp437::kFullBlock));
  const std::string edge(9, static_cast<char>(cp437::kFullBlock));
  writeAt(c, kTop - 1, kLeft - 1, edge);
  for (int row = kTop; row <= kTop + 4; ++row) {
    writeAt(c, row, kLeft - 1, block);
    writeAt(c, row, kLeft + 7, block);
  }
  writeAt(c, kTop + 5, kLeft - 1, edge);
}

void drawOuterFrame(Console& c) {
  const std::string square(1, static_cast<char>(cp437::kSmallSquare));
  const std::string edge(11, static_cast<char>(cp437::kSmallSquare));
  writeAt(c, kTop - 2, kLeft - 2, edge);
  writeAt(c, kTop + 6, kLeft - 2, edge);
  // Runs from row 7, just below the top edge, to row 14, where it writes the bottom left corner
  // again.
  for (int row = kTop - 1; row <= kTop + 6; ++row) writeAt(c, row, kLeft - 2, square);
  for (int row = kTop - 1; row <= kTop + 6; ++row) writeAt(c, row, kLeft + 8, square);
}

}  // namespace zorvana
