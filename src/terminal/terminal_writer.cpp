// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/terminal_writer.h"

// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on
// terminfo's capability names are macros; these two would take the size's members.
#undef columns
#undef lines

namespace zorvana::terminal {
namespace {

template <typename... Numbers>
std::string withNumbers(const std::string& control, Numbers... numbers) {
  if (control.empty()) return {};
  const char* text = tiparm(control.c_str(), numbers...);
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

std::string TerminalWriter::draw(const std::vector<CellChange>& changes, const TerminalCursor& cursor,
                                 TerminalSize size, const TerminalPicture* picture) {
  std::string out;
  for (const CellChange& change : changes) {
    // On a terminal that wraps at once, the last cell of the last row would scroll the page.
    const bool lastCell = change.row == size.rows - 1 && change.column == size.columns - 1;
    if (lastCell && controls_.autoMargins && !controls_.wrapIsDeferred) continue;
    const TerminalGlyph glyph = encode_(change.cell.glyph);
    if (picture == nullptr || !writeThrough(out, *picture, change.row, change.column)) {
      moveTo(out, change.row, change.column);
    }
    setAttributes(out, change.cell, glyph);
    out += glyph.text;
    if (change.column + 1 < size.columns) {
      ++column_;
    } else {
      row_ = column_ = -1;  // at the margin, where the cursor goes next is the terminal's affair
    }
  }
  if (cursor.style != CursorStyle::Hidden) moveTo(out, cursor.row, cursor.column);
  setCursorStyle(out, cursor.style);
  return out;
}

void TerminalWriter::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == column_) return;
  if (row == row_ && column_ >= 0 && column == column_ - 1 && !controls_.cursorLeft.empty()) {
    out += controls_.cursorLeft;
  } else if (row == row_ && column_ >= 0 && column > column_ && !controls_.cursorRight.empty()) {
    out += withNumbers(controls_.cursorRight, column - column_);
  } else {
    out += withNumbers(controls_.cursorAddress, row, column);
  }
  row_ = row;
  column_ = column;
}

bool TerminalWriter::writeThrough(std::string& out, const TerminalPicture& picture, int row, int column) {
  if (!known_ || row != row_ || column_ < 0 || column <= column_ || column >= picture.size.columns)
    return false;
  const std::string move = withNumbers(controls_.cursorRight, column - column_);
  std::string cells;
  for (int between = column_; between < column; ++between) {
    const TerminalCell& cell = picture.at(row, between);
    const TerminalGlyph glyph = encode_(cell.glyph);
    if (!(wantedFor(cell, glyph) == attributes_)) return false;
    cells += glyph.text;
    if (move.empty() || cells.size() >= move.size()) return false;
  }
  out += cells;
  column_ = column;
  return true;
}

TerminalWriter::Attributes TerminalWriter::wantedFor(const TerminalCell& cell,
                                                     const TerminalGlyph& glyph) const {
  Attributes wanted;
  wanted.lineSet = glyph.lineSet;
  wanted.reverse = glyph.reverse;
  if (colors_) {
    const TerminalColor front = terminalColorFor(cell.foreground, depth_);
    wanted.foreground = front.color;
    wanted.bold = front.bold;
    wanted.background = terminalColorFor(cell.background, depth_).color;
  } else {
    wanted.bold = cell.foreground >= 8;
  }
  // A blank shows only its background: it takes whatever else is set, but reverse
  // video, which would show its foreground.
  if (cell.glyph == U' ' && known_) {
    wanted.foreground = attributes_.foreground;
    wanted.bold = attributes_.bold;
    wanted.lineSet = attributes_.lineSet;
  }
  return wanted;
}

void TerminalWriter::setAttributes(std::string& out, const TerminalCell& cell, const TerminalGlyph& glyph) {
  const Attributes wanted = wantedFor(cell, glyph);
  if (known_ && wanted == attributes_) return;

  // Bold and reverse video cannot be switched off on their own: everything starts
  // again from normal.
  if (!known_ || (attributes_.bold && !wanted.bold) || (attributes_.reverse && !wanted.reverse)) {
    if (!known_ || attributes_.lineSet) out += controls_.lineSetOff;
    out += controls_.allOff;
    attributes_ = Attributes{};
    known_ = true;
  }
  if (wanted.bold && !attributes_.bold) out += controls_.bold;
  if (wanted.reverse && !attributes_.reverse) out += controls_.reverse;
  if (wanted.foreground != attributes_.foreground)
    out += withNumbers(controls_.foreground, wanted.foreground);
  if (wanted.background != attributes_.background)
    out += withNumbers(controls_.background, wanted.background);
  if (wanted.lineSet != attributes_.lineSet)
    out += wanted.lineSet ? controls_.lineSetOn : controls_.lineSetOff;
  attributes_ = wanted;
}

void TerminalWriter::setCursorStyle(std::string& out, CursorStyle style) {
  const int wanted = static_cast<int>(style);
  if (wanted == cursorStyle_) return;
  switch (style) {
    case CursorStyle::Hidden:
      out += controls_.cursorHidden;
      break;
    case CursorStyle::Normal:
      out += controls_.cursorNormal;
      break;
    case CursorStyle::VeryVisible:
      // Some terminals' "very visible" sequence only changes the shape of a cursor
      // that is already shown: show it first.
      out += controls_.cursorNormal + controls_.cursorVeryVisible;
      break;
  }
  cursorStyle_ = wanted;
}

void TerminalWriter::forgetState() {
  known_ = false;
  row_ = column_ = -1;
  cursorStyle_ = -1;
}

std::string TerminalWriter::normalColors() {
  std::string out;
  if (!known_ || attributes_.lineSet) out += controls_.lineSetOff;
  out += controls_.allOff;
  attributes_ = Attributes{};
  known_ = true;
  return out;
}

}  // namespace zorvana::terminal
