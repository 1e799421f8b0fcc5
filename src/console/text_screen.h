// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The colour text screen as plain data: eight pages of 25 rows of cells, one
// cursor, the current colours. Rows and columns count from 1, as on the PC.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvana {

inline constexpr int kScreenRows = 25;
inline constexpr int kMaxColumns = 80;
inline constexpr int kPageCount = 8;

struct Attribute {
  std::uint8_t foreground = 7;  // 0-15
  bool blink = false;
  std::uint8_t background = 0;  // 0-7
  friend bool operator==(const Attribute&, const Attribute&) = default;
};

struct Cell {
  std::uint8_t code = 32;
  Attribute attribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorShape {
  int startLine = 6;
  int stopLine = 7;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

using Page = std::array<std::array<Cell, kMaxColumns>, kScreenRows>;

// What writeNumber(value, fieldWidth) writes: the number right-aligned in the field,
// or "%" and the whole number when it does not fit.
[[nodiscard]] std::string formattedNumber(std::int16_t value, int fieldWidth);

class TextScreen {
 public:
  TextScreen();

  // 40 or 80. A new width clears every page and selects page 0; the width in force changes nothing.
  void setTextWidth(int columns);
  void selectPages(int writePage, int shownPage);
  void clearPage();
  // A foreground of 16-31 is 0-15 blinking.
  void setColors(int foreground);
  void setColors(int foreground, int background);
  void moveCursor(int row, int column);
  void setCursorVisible(bool visible);
  void setCursorVisible(bool visible, int startLine, int stopLine);
  void writeText(std::string_view codes);
  void writeLine(std::string_view codes);
  // Plain: a blank or a minus, the digits, one blank.
  void writeNumber(std::int16_t value);
  // Right-aligned in a field of fieldWidth columns, then on to the next row; one too
  // wide for its field is written whole after a "%", as the formatted print does.
  void writeNumber(std::int16_t value, int fieldWidth);
  [[nodiscard]] int readCell(int row, int column) const;
  [[nodiscard]] int cursorRow() const { return cursorRow_; }
  [[nodiscard]] int cursorColumn() const { return cursorColumn_; }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int pageCount() const { return width_ == 40 ? kPageCount : 1; }
  [[nodiscard]] int writtenPage() const { return writtenPage_; }
  [[nodiscard]] int shownPage() const { return shownPage_; }
  [[nodiscard]] int foreground() const { return foreground_; }
  [[nodiscard]] int background() const { return background_; }
  [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
  [[nodiscard]] CursorShape cursorShape() const { return cursorShape_; }
  [[nodiscard]] const Page& page(int number) const;
  [[nodiscard]] const Cell& cell(int page, int row, int column) const;
  // Grows on every change that could alter what the player sees.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }

 private:
  void putCode(std::uint8_t code);
  void clearAllPages();
  [[nodiscard]] Attribute currentAttribute() const;

  std::array<Page, kPageCount> pages_{};
  int width_ = 80;
  int writtenPage_ = 0;
  int shownPage_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  CursorShape cursorShape_{};
  int foreground_ = 7;
  int background_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace zorvana
