// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/picture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/glyphs.h"

namespace zorvana::terminal {
namespace {

constexpr int kNarrowWidth = 40;

// A row that shows nothing: no glyph on it is drawn and its background is black.
bool rowIsEmpty(const TextScreen& screen, int row) {
  for (int column = 1; column <= screen.width(); ++column) {
    const Cell& cell = screen.cell(screen.shownPage(), row, column);
    if (cell.attribute.background != 0) return false;
    if (glyphFor(cell.code) != U' ' && cell.attribute.foreground != cell.attribute.background) return false;
  }
  return true;
}

// The rows a terminal needs at least: one short of the page is enough for every
// screen of the game.
constexpr int kFewestRows = kScreenRows - 1;

void chooseRows(const TextScreen& screen, PageLayout& layout) {
  // One row short, as many terminals open: every screen of the game leaves its first
  // or its last row empty, and the other 24 are all there is to see.
  layout.rowCount = kScreenRows - 1;
  if (rowIsEmpty(screen, kScreenRows)) {
    layout.firstRow = 1;
    return;
  }
  if (rowIsEmpty(screen, 1)) {
    layout.firstRow = 2;
    return;
  }
  // Both hold something, as when a message stands on the play screen's first row:
  // the last row goes, the key legend that the player has seen all along, unless the
  // cursor that the player is to follow stands on it.
  const bool cursorOnLastRow = screen.cursorVisible() && screen.cursorRow() == kScreenRows;
  layout.firstRow = cursorOnLastRow ? 2 : 1;
}

void drawText(TerminalPicture& picture, int row, const std::string& text) {
  if (row < 0 || row >= picture.size.rows) return;
  const int length = static_cast<int>(text.size());
  const int start = std::max(0, (picture.size.columns - length) / 2);
  for (int i = 0; i < length && start + i < picture.size.columns; ++i) {
    picture.at(row, start + i).glyph =
        static_cast<char32_t>(static_cast<unsigned char>(text[static_cast<std::size_t>(i)]));
  }
}

// The words of `text` in lines of at most `columns` characters, so that a narrow
// terminal shows the whole notice rather than the middle of it.
std::vector<std::string> wrapped(const std::string& text, int columns) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= static_cast<std::size_t>(columns)) {
      lines.back() += ' ' + word;
    } else {
      lines.push_back(word);
    }
  }
  return lines;
}

void drawTooSmallNotice(TerminalPicture& picture, int pageWidth) {
  const std::vector<std::string> request = wrapped("Please make the terminal larger:", picture.size.columns);
  const std::vector<std::string> size =
      wrapped("at least " + std::to_string(pageWidth) + " x " + std::to_string(kFewestRows) + " (now " +
                  std::to_string(picture.size.columns) + " x " + std::to_string(picture.size.rows) + ")",
              picture.size.columns);
  int row = picture.size.rows / 2 - static_cast<int>(request.size());
  for (const std::string& line : request) drawText(picture, row++, line);
  for (const std::string& line : size) drawText(picture, row++, line);
}

}  // namespace

PageLayout layoutFor(const TextScreen& screen, TerminalSize size) {
  PageLayout layout;
  if (screen.width() == kNarrowWidth && size.columns >= 2 * kNarrowWidth) {
    layout.cellWidth = 2;  // the proportions of a 40-column screen
  } else if (size.columns < screen.width()) {
    return layout;
  }
  if (size.rows < kFewestRows) return layout;
  if (size.rows >= kScreenRows) {
    layout.firstRow = 1;
    layout.rowCount = kScreenRows;
  } else {
    chooseRows(screen, layout);
  }
  layout.fits = true;
  layout.top = (size.rows - layout.rowCount) / 2;
  layout.left = (size.columns - screen.width() * layout.cellWidth) / 2;
  return layout;
}

TerminalPicture renderPicture(const TextScreen& screen, TerminalSize size, TextBlink blink) {
  TerminalPicture picture;
  picture.size = size;
  picture.cells.assign(static_cast<std::size_t>(std::max(0, size.rows * size.columns)), TerminalCell{});
  const PageLayout layout = layoutFor(screen, size);
  if (!layout.fits) {
    drawTooSmallNotice(picture, screen.width());
    picture.notice = true;
    return picture;
  }
  const int page = screen.shownPage();
  for (int r = 0; r < layout.rowCount; ++r) {
    const int row = layout.firstRow + r;
    for (int column = 1; column <= screen.width(); ++column) {
      const Cell& cell = screen.cell(page, row, column);
      const Attribute& a = cell.attribute;
      if (a.blink) picture.hasBlinkingCells = true;
      // Equal colours hide a character: the scramble and the reveal are made of that.
      const bool visible = a.foreground != a.background && !(a.blink && blink == TextBlink::Hidden);
      std::pair<char32_t, char32_t> glyphs{U' ', U' '};
      if (visible)
        glyphs = layout.cellWidth == 2 ? doubledGlyphs(cell.code) : std::pair{glyphFor(cell.code), U' '};
      const int first = layout.left + (column - 1) * layout.cellWidth;
      for (int k = 0; k < layout.cellWidth; ++k) {
        TerminalCell& out = picture.at(layout.top + r, first + k);
        out = {k == 0 ? glyphs.first : glyphs.second, a.foreground, a.background};
      }
    }
  }
  const int cursorRow = screen.cursorRow() - layout.firstRow;
  const int cursorColumn = screen.cursorColumn() - 1;
  if (screen.cursorVisible() && cursorRow >= 0 && cursorRow < layout.rowCount && cursorColumn >= 0 &&
      cursorColumn < screen.width()) {
    const CursorShape shape = screen.cursorShape();
    // A cursor covering most of the cell, as at the prompts, is the terminal's most visible one.
    picture.cursor.style =
        shape.stopLine - shape.startLine >= 4 ? CursorStyle::VeryVisible : CursorStyle::Normal;
    picture.cursor.row = layout.top + cursorRow;
    picture.cursor.column = layout.left + cursorColumn * layout.cellWidth;
  }
  return picture;
}

std::vector<CellChange> changedCells(const TerminalPicture* before, const TerminalPicture& after) {
  std::vector<CellChange> changes;
  const bool whole = before == nullptr || !(before->size == after.size);
  for (int row = 0; row < after.size.rows; ++row) {
    for (int column = 0; column < after.size.columns; ++column) {
      const TerminalCell& cell = after.at(row, column);
      if (whole || !(before->at(row, column) == cell)) changes.push_back({row, column, cell});
    }
  }
  return changes;
}

TextBlink textBlinkAt(double monotonic_s) {
  const auto phases = static_cast<long long>(std::floor(monotonic_s / kTextBlinkHalfPeriod_s));
  return phases % 2 == 0 ? TextBlink::Shown : TextBlink::Hidden;
}

double nextTextBlinkTurn_s(double monotonic_s) {
  return (std::floor(monotonic_s / kTextBlinkHalfPeriod_s) + 1.0) * kTextBlinkHalfPeriod_s;
}

}  // namespace zorvana::terminal
