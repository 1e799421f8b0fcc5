// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/side_panels.h"

#include <string>
#include <vector>

#include "console/cp437.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// How a box ends: the COUNT box's bottom line is written without ending the line.
enum class LastLine { EndsLine, StaysOnRow };

void drawBox(Console& c, int top_row, int left, const std::vector<std::string>& utf8Lines,
             LastLine last = LastLine::EndsLine) {
  int row = top_row;
  for (std::size_t i = 0; i < utf8Lines.size(); ++i, ++row) {
    c.moveCursor(row, left);
    const std::string codes = cp437::fromUtf8(utf8Lines[i]);
    if (i + 1 == utf8Lines.size() && last == LastLine::StaysOnRow) {
      c.writeText(codes);
    } else {
      c.writeLine(codes);
    }
  }
}

// The five-line box with a divider that holds a label over a value.
const std::vector<std::string>& labelledBox() {
  static const std::vector<std::string> lines{"╔═════╗", "║     ║", "╠═════╣", "║     ║", "╚═════╝"};
  return lines;
}

}  // namespace

void drawSidePanels(Console& c) {
  c.setColors(color::kBlue, color::kBlack);
  drawBox(c, 18, 17, labelledBox(), LastLine::StaysOnRow);
  c.moveCursor(layout::kCount.row, layout::kCount.column + 3);
  c.setColors(color::kRed, color::kBlack);
  c.writeLine("0");
  c.setColors(color::kCyan, color::kBlue);
  c.moveCursor(19, 18);
  c.writeLine("COUNT");

  drawBox(c, 2, 1, {"┌───────┐", "│       │", "│       │", "└───────┘"});
  c.setColors(color::kCyan, color::kBlue);
  c.moveCursor(3, 3);
  c.writeLine("SCORE");
  c.moveCursor(4, 2);
  c.writeLine("RECORDS");

  c.setColors(color::kGreen, color::kBlack);
  drawBox(c, 8, 2, labelledBox());
  c.moveCursor(9, 3);
  c.setColors(color::kRed, color::kGreen);
  c.writeLine("moves");

  c.setColors(color::kCyan, color::kBlack);
  drawBox(c, 13, 2, labelledBox());
  c.moveCursor(14, 3);
  c.setColors(color::kBlue, color::kCyan);
  c.writeLine("time-");

  c.setColors(color::kBrown, color::kBlack);
  drawBox(c, 9, 32, labelledBox());
  c.moveCursor(10, 33);
  c.setColors(color::kBlue, color::kBrown);
  c.writeLine("TIMER");

  c.setColors(color::kYellow, color::kBlack);
  drawBox(c, 2, 15, {"╔═════════╗", "║         ║", "╚═════════╝"});
}

}  // namespace zorvana
