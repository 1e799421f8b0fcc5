// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal shows: the shown page turned into terminal cells, each with its
// glyph and the PC colours it is drawn in, plus the cursor. Made without a terminal,
// so that every rule of the drawing can be tested as plain data.
#include <cstdint>
#include <vector>

#include "console/text_screen.h"

namespace zorvana::terminal {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

struct TerminalCell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 7;  // PC colours, 0-15
  std::uint8_t background = 0;  // 0-7
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

enum class CursorStyle { Hidden, Normal, VeryVisible };

struct TerminalCursor {
  CursorStyle style = CursorStyle::Hidden;
  int row = 0;  // terminal rows and columns, from 0
  int column = 0;
  friend bool operator==(const TerminalCursor&, const TerminalCursor&) = default;
};

// Whether blinking characters show, at a moment: the terminal's own blinking of them.
enum class TextBlink { Shown, Hidden };

struct TerminalPicture {
  TerminalSize size;
  std::vector<TerminalCell> cells;  // row by row
  TerminalCursor cursor;
  bool hasBlinkingCells = false;  // whether the next blink phase changes anything
  bool notice = false;            // the terminal is too small: a notice shows in place of the page
  [[nodiscard]] const TerminalCell& at(int row, int column) const { return cells[indexOf(row, column)]; }
  TerminalCell& at(int row, int column) { return cells[indexOf(row, column)]; }
  [[nodiscard]] std::size_t indexOf(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(size.columns) +
           static_cast<std::size_t>(column);
  }
};

// Where the shown page sits in the terminal, or that it does not fit.
struct PageLayout {
  bool fits = false;
  int cellWidth = 1;  // terminal columns per page column
  int firstRow = 1;   // the first page row shown
  int rowCount = 25;
  int top = 0;  // terminal row and column of the page's first shown cell
  int left = 0;
};

PageLayout layoutFor(const TextScreen& screen, TerminalSize size);

TerminalPicture renderPicture(const TextScreen& screen, TerminalSize size, TextBlink blink);

struct CellChange {
  int row = 0;
  int column = 0;
  TerminalCell cell;
};

// The cells of `after` that differ from `before`; every cell when there is no picture
// before or its size differs.
std::vector<CellChange> changedCells(const TerminalPicture* before, const TerminalPicture& after);

// Blinking characters are drawn by the program: shown and hidden by turns, about
// twice a second. (The terminal blinks the cursor itself.)
inline constexpr double kTextBlinkHalfPeriod_s = 0.25;
TextBlink textBlinkAt(double monotonic_s);
double nextTextBlinkTurn_s(double monotonic_s);

}  // namespace zorvana::terminal
