// SPDX-License-Identifier: GPL-2.0-or-later
#include "info/title_screen.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "console/cp437.h"
#include "console/keys.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// Paints the title page by fixed rows and columns, then holds the program there until Esc is
// typed. The width is set and the page cleared before anything is drawn; the frame comes next,
// then the text inside it. The cursor stays hidden while the page is painted and shows only during
// the wait for the key.
constexpr const char* kTitle = "ZORVANA  LETTER  BOX";

constexpr int kPageWidth = 80;

// The double frame round the page, by its rows and columns.
constexpr int kFrameTop = 1;
constexpr int kFrameBottom = 24;
constexpr int kFrameLeft = 2;
constexpr int kFrameRight = 79;
// The columns between the two corners: 79 - 2 - 1 = 76, columns 3 to 78.
constexpr int kFrameInnerWidth = kFrameRight - kFrameLeft - 1;

constexpr int kTitleRow = 2;
constexpr int kSeriesRow = 3;
constexpr int kRuleRow = 6;
constexpr int kRuleWidth = 70;

// The notices and the prompt, each line from the same column.
constexpr int kNoticeColumn = 6;
constexpr int kInstructionsRow = 16;  // three lines
constexpr int kWarrantyRow = 20;      // two lines
constexpr int kPromptRow = 23;

// Halves the space left over and adds 1, as columns count from 1: 20 characters leave a margin of
// 30 and start at column 31. In the default rounding mode a half goes to the even number, so 33
// characters give 23.5, then 24, and column 25.
int centredColumn(std::size_t length) {
  const double margin = (static_cast<double>(kPageWidth) - static_cast<double>(length)) / 2.0;
  return static_cast<int>(std::nearbyint(margin)) + 1;
}

// Lines one under the other from `firstRow`, at the notices' column.
void writeLines(Console& c, int firstRow, std::initializer_list<const char*> lines) {
  int row = firstRow;
  for (const char* line : lines) {
    c.moveCursor(row++, kNoticeColumn);
    c.writeLine(line);
  }
}

}  // namespace

void showTitleScreen(Console& c, std::string_view seriesTitle) {
  c.setTextWidth(kPageWidth);
  c.setCursorVisible(false);
  c.clearPage();

  c.setColors(color::kYellow, color::kBlue);
  const std::string rule = cp437::fromUtf8("═");
  std::string top = cp437::fromUtf8("╔");
  std::string bottom = cp437::fromUtf8("╚");
  for (int i = 0; i < kFrameInnerWidth; ++i) {
    top += rule;
    bottom += rule;
  }
  top += cp437::fromUtf8("╗");
  bottom += cp437::fromUtf8("╝");
  c.moveCursor(kFrameTop, kFrameLeft);
  // No line feed here or for the bottom edge, which stands on row 24, where no write may end a
  // line.
  c.writeText(top);
  c.moveCursor(kFrameBottom, kFrameLeft);
  c.writeText(bottom);
  const std::string side = cp437::fromUtf8("║");
  for (const int column : {kFrameLeft, kFrameRight}) {
    for (int row = kFrameTop + 1; row < kFrameBottom; ++row) {
      c.moveCursor(row, column);
      c.writeText(side);
    }
  }

  c.setColors(color::kYellow, color::kBlack);
  c.moveCursor(kTitleRow, centredColumn(std::char_traits<char>::length(kTitle)));
  c.writeLine(kTitle);
  // Converted before it is cut, so that one byte is one column. A title cut to 76 starts at column
  // 3, just inside the frame.
  const std::string seriesLine = cp437::fromUtf8(seriesTitle).substr(0, kFrameInnerWidth);
  c.moveCursor(kSeriesRow, centredColumn(seriesLine.size()));
  c.writeLine(seriesLine);
  c.setColors(color::kYellow, color::kBlack);
  c.moveCursor(kRuleRow, centredColumn(kRuleWidth));
  c.writeLine(std::string(kRuleWidth, '='));

  c.setColors(color::kRed, color::kBlack);
  writeLines(c, kInstructionsRow,
             {"Instructions for this program can be requested from within the program",
              "by typing the F1 key.  For additional information and a listing of",
              "other available programs, type README at the DOS prompt."});
  c.setColors(color::kYellow, color::kBlack);
  writeLines(c, kWarrantyRow,
             {"This program is not warranted or guaranteed in any way, and we will",
              "not be liable for any losses incurred by its use."});

  c.moveCursor(kPromptRow, kNoticeColumn);
  c.setColors(color::kCyan, color::kBlack);
  // Written without a line feed, so the cursor waits right behind the prompt.
  c.writeText("Type the Esc key to begin :");
  c.setCursorVisible(true, layout::kTallCursorStart, layout::kTallCursorStop);

  // Takes the title as it was passed in, UTF-8 and uncut, not the converted line on the page.
  c.announce("Zorvana Letter Box, " + std::string(seriesTitle) + ": type the Esc key to begin");
  while (c.nextKey() != Key::Esc) c.beep();
  c.setCursorVisible(false);
}

}  // namespace zorvana
