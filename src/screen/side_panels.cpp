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

// Writes the lines downwards from the corner, placing the cursor anew for each, so the column does
// not depend on where the previous write left it. The UTF-8 text first becomes code page 437, one
// byte per cell. An empty list draws nothing.
void drawBox(Console& c, ScreenCell corner, const std::vector<std::string>& utf8Lines,
             LastLine last = LastLine::EndsLine) {
  int row = corner.row;
  for (std::size_t i = 0; i < utf8Lines.size(); ++i, ++row) {
    c.moveCursor(row, corner.column);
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
  // Built on the first call and shared afterwards. Both fields are five columns wide, exactly the
  // length of the labels written into them.
  static const std::vector<std::string> lines{"╔═════╗", "║     ║", "╠═════╣", "║     ║", "╚═════╝"};
  return lines;
}

// Where a labelled box holds its label: on its second row, one column in.
constexpr ScreenCell labelIn(ScreenCell box) {
  return {box.row + 1, box.column + 1};
}

void writeLabel(Console& c, ScreenCell at, const char* text) {
  c.moveCursor(at.row, at.column);
  c.writeLine(text);
}

}  // namespace

// Each box is drawn before its label, because the blanks inside the box would overwrite the text.
void drawSidePanels(Console& c) {
  c.setColors(color::kBlue, color::kBlack);
  drawBox(c, layout::kCountBox, labelledBox(), LastLine::StaysOnRow);
  // kCount is row 21, column 19, so the zero lands in column 22, the last of the four columns
  // drawCountBox gives the score.
  c.moveCursor(layout::kCount.row, layout::kCount.column + 3);
  c.setColors(color::kRed, color::kBlack);
  c.writeLine("0");
  c.setColors(color::kCyan, color::kBlue);
  writeLabel(c, labelIn(layout::kCountBox), "COUNT");

  const ScreenCell heading = layout::kRecordsHeadingBox;
  // Drawn in the cyan on blue still set from the COUNT label, so moving this step would change the
  // box's colours.
  drawBox(c, heading, {"┌───────┐", "│       │", "│       │", "└───────┘"});
  c.setColors(color::kCyan, color::kBlue);
  // The inside spans columns 2 to 8: SCORE is centred in 3 to 7, and RECORDS fills all seven.
  writeLabel(c, {heading.row + 1, heading.column + 2}, "SCORE");
  writeLabel(c, {heading.row + 2, heading.column + 1}, "RECORDS");

  c.setColors(color::kGreen, color::kBlack);
  drawBox(c, layout::kMovesRecordBox, labelledBox());
  c.setColors(color::kRed, color::kGreen);
  writeLabel(c, labelIn(layout::kMovesRecordBox), "moves");

  c.setColors(color::kCyan, color::kBlack);
  drawBox(c, layout::kSpeedRecordBox, labelledBox());
  c.setColors(color::kBlue, color::kCyan);
  writeLabel(c, labelIn(layout::kSpeedRecordBox), "time-");

  c.setColors(color::kBrown, color::kBlack);
  drawBox(c, layout::kTimerBox, labelledBox());
  c.setColors(color::kBlue, color::kBrown);
  writeLabel(c, labelIn(layout::kTimerBox), "TIMER");

  c.setColors(color::kYellow, color::kBlack);
  drawBox(c, layout::kStripBox, {"╔═════════╗", "║         ║", "╚═════════╝"});
}

}  // namespace zorvana
