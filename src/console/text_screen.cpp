// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/text_screen.h"

#include <cstdlib>
#include <string>

#include "console/console_failure.h"

namespace zorvana {
namespace {

// Keeps the pages, the cursor and the colours in memory and changes them as text is written,
// drawing nothing itself. Text and numbers alike end in putCode, which stores one cell on the
// written page and moves the one cursor that the pages share. The setters check their arguments
// before they change anything, and a bad one throws through illegalCall. Changes that may show
// raise the revision, which shownFrameOf passes on.
[[noreturn]] void illegalCall(const char* what) {
  throw ConsoleFailure(what);
}

}  // namespace

TextScreen::TextScreen() {
  clearAllPages();
}

void TextScreen::clearAllPages() {
  for (auto& page : pages_) {
    for (auto& row : page) row.fill(Cell{});
  }
}

void TextScreen::setTextWidth(int columns) {
  if (columns != 40 && columns != 80) illegalCall("text width must be 40 or 80");
  if (columns == width_) return;
  width_ = columns;
  clearAllPages();
  // At 80 columns pageCount() is 1, so a page number kept from 40 columns could be out of range.
  writtenPage_ = 0;
  shownPage_ = 0;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++revision_;
}

void TextScreen::selectPages(int writePage, int shownPage) {
  if (writePage < 0 || writePage >= pageCount() || shownPage < 0 || shownPage >= pageCount()) {
    illegalCall("no such display page");
  }
  writtenPage_ = writePage;
  // Compared before shownPage_ is overwritten; choosing another page to write on leaves the
  // revision alone.
  if (shownPage_ != shownPage) ++revision_;
  shownPage_ = shownPage;
}

Attribute TextScreen::currentAttribute() const {
  // A foreground of 20 gives colour 4 (20 & 15) with blinking on.
  return Attribute{static_cast<std::uint8_t>(foreground_ & 15), foreground_ >= 16,
                   static_cast<std::uint8_t>(background_)};
}

void TextScreen::clearPage() {
  // Blanks take the colours in force, where clearAllPages uses a default cell's.
  const Cell blank{32, currentAttribute()};
  for (auto& row : pages_[static_cast<std::size_t>(writtenPage_)]) row.fill(blank);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++revision_;
}

void TextScreen::setColors(int foreground) {
  if (foreground < 0 || foreground > 31) illegalCall("foreground colour out of range");
  foreground_ = foreground;
}

void TextScreen::setColors(int foreground, int background) {
  if (background < 0 || background > 15) illegalCall("background colour out of range");
  // Checks the foreground and may throw, so it comes before background_ is set: a refused call
  // leaves both colours as they were.
  setColors(foreground);
  // The PC has eight background colours; 8-15 fold onto 0-7.
  background_ = background & 7;
}

void TextScreen::moveCursor(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > width_)
    illegalCall("cursor position out of range");
  cursorRow_ = row;
  cursorColumn_ = column;
  ++revision_;
}

void TextScreen::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  ++revision_;
}

void TextScreen::setCursorVisible(bool visible, int startLine, int stopLine) {
  if (startLine < 0 || startLine > 31 || stopLine < 0 || stopLine > 31)
    illegalCall("cursor shape out of range");
  cursorShape_ = CursorShape{startLine, stopLine};
  setCursorVisible(visible);
}

void TextScreen::putCode(std::uint8_t code) {
  auto& target = pages_[static_cast<std::size_t>(writtenPage_)][static_cast<std::size_t>(cursorRow_ - 1)]
                       [static_cast<std::size_t>(cursorColumn_ - 1)];
  target = Cell{code, currentAttribute()};
  if (cursorColumn_ < width_) {
    ++cursorColumn_;
  } else {
    // The last column carries on to the next row; the page never scrolls.
    cursorColumn_ = 1;
    // On row 25 the cursor goes back to column 1 of the same row, so further text overwrites that
    // row.
    if (cursorRow_ < kScreenRows) ++cursorRow_;
  }
}

void TextScreen::writeText(std::string_view codes) {
  for (const char c : codes) putCode(static_cast<std::uint8_t>(c));
  // One step covers the whole text, since putCode does not touch the revision.
  ++revision_;
}

void TextScreen::writeLine(std::string_view codes) {
  writeText(codes);
  // A text that ended exactly in the last column has already moved to the next row.
  const bool wrappedAtEnd = !codes.empty() && cursorColumn_ == 1;
  // At width 40, 40 codes from column 1 already leave the cursor at the start of the next row, and
  // another step would skip a row. An empty text still moves down.
  if (!wrappedAtEnd) {
    cursorColumn_ = 1;
    if (cursorRow_ < kScreenRows) ++cursorRow_;
  }
}

void TextScreen::writeNumber(std::int16_t value) {
  std::string text = value < 0 ? "-" : " ";
  // Widened to int first, so that -32768 has a positive counterpart.
  text += std::to_string(std::abs(static_cast<int>(value)));
  text += ' ';
  writeText(text);
}

std::string formattedNumber(std::int16_t value, int fieldWidth) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > fieldWidth) {
    // Too wide for its field: the classic formatted print marks it with "%" and writes it whole.
    return "%" + digits;
  }
  // The minus counts towards the width: -5 in a field of 4 gets two blanks before it.
  digits.insert(0, static_cast<std::size_t>(fieldWidth) - digits.size(), ' ');
  return digits;
}

void TextScreen::writeNumber(std::int16_t value, int fieldWidth) {
  if (fieldWidth < 1 || fieldWidth > 40) illegalCall("field width out of range");
  writeLine(formattedNumber(value, fieldWidth));
}

int TextScreen::readCell(int row, int column) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > width_)
    illegalCall("cell position out of range");
  // Reads the page being written, which need not be the one shown.
  return cell(writtenPage_, row, column).code;
}

const Page& TextScreen::page(int number) const {
  return pages_.at(static_cast<std::size_t>(number));
}

const Cell& TextScreen::cell(int page, int row, int column) const {
  // A row or column of 0 wraps to a huge index, which at() refuses by throwing std::out_of_range.
  return pages_.at(static_cast<std::size_t>(page))
      .at(static_cast<std::size_t>(row - 1))
      .at(static_cast<std::size_t>(column - 1));
}

}  // namespace zorvana
