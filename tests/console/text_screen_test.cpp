// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include "console/console_failure.h"
#include "support/screen_text.h"

namespace zorvana::testing {
namespace {

// Exercises the text screen's pages, cursor, colours and number output by writing to it and
// reading cells back. Writing goes to the written page at the cursor, in the current colours, and
// the shown page is chosen separately. The width decides how many pages and columns exist, so
// tests that use other pages set 40 columns first. Rows and columns count from 1 in the calls, but
// page() gives an array counted from 0.
TEST(TextScreen, TheWidthInForceKeepsEveryPage) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.selectPages(1, 0);
  screen.moveCursor(3, 5);
  screen.writeText("HELP");
  // Setting the width already in force must change nothing, neither the text nor the page
  // selection. The change to 80 below resets both.
  screen.setTextWidth(40);
  EXPECT_EQ(rowText(screen, 1, 3, 5, 8), "HELP");
  EXPECT_EQ(screen.writtenPage(), 1);

  screen.setTextWidth(80);
  // Indices [2][4] are row 3, column 5, where the H of HELP stood.
  EXPECT_EQ(screen.page(1)[2][4].code, 32) << "a new width clears every page";
  EXPECT_EQ(screen.writtenPage(), 0);
  EXPECT_EQ(screen.shownPage(), 0);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, AHiddenPageIsWrittenWhileAnotherIsShown) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.moveCursor(1, 1);
  screen.writeText("PLAY");
  screen.selectPages(7, 0);
  screen.moveCursor(1, 1);
  screen.writeText("PEEK");
  EXPECT_EQ(screen.shownPage(), 0);
  EXPECT_EQ(rowText(screen, 0, 1, 1, 4), "PLAY");

  screen.selectPages(7, 7);
  EXPECT_EQ(screen.readCell(1, 1), 'P');
  // Both words begin with P, so the second column tells the pages apart: E on page 7, L on page 0.
  EXPECT_EQ(screen.readCell(1, 2), 'E');
  screen.selectPages(0, 0);
  EXPECT_EQ(screen.readCell(1, 2), 'L');
}

TEST(TextScreen, EightPagesInFortyColumnsAndOneInEighty) {
  TextScreen screen;
  // A new screen has 80 columns and just page 0. After the switch to 40, pages 0 to 7 are valid,
  // but column 41 no longer is.
  EXPECT_THROW(screen.selectPages(1, 0), ConsoleFailure);
  screen.setTextWidth(40);
  EXPECT_NO_THROW(screen.selectPages(7, 7));
  EXPECT_THROW(screen.selectPages(8, 0), ConsoleFailure);
  EXPECT_THROW(screen.moveCursor(1, 41), ConsoleFailure);
}

TEST(TextScreen, ClearFillsThePageInTheCurrentColoursAndHomesTheCursor) {
  TextScreen screen;
  screen.setColors(14, 1);
  screen.moveCursor(10, 10);
  screen.clearPage();
  const Cell expected{32, Attribute{14, false, 1}};
  EXPECT_EQ(screen.cell(0, 1, 1), expected);
  EXPECT_EQ(screen.cell(0, 25, 80), expected);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, AForegroundPastFifteenBlinksAndAnOmittedBackgroundStays) {
  TextScreen screen;
  screen.setColors(14, 0);
  // 20 is 16 + 4: colour 4, blinking, on the background 0 set before. The second half uses
  // background 5 to show that the old value is kept, not reset to 0.
  screen.setColors(20);
  screen.writeText("X");
  EXPECT_EQ(screen.cell(0, 1, 1).attribute, (Attribute{4, true, 0}));
  screen.setColors(3, 5);
  screen.setColors(7);
  screen.writeText("Y");
  EXPECT_EQ(screen.cell(0, 1, 2).attribute, (Attribute{7, false, 5}));
}

TEST(TextScreen, ACharacterInEqualColoursStillReadsBack) {
  TextScreen screen;
  screen.setColors(2, 2);
  screen.moveCursor(9, 18);
  screen.writeText("G");
  EXPECT_EQ(screen.readCell(9, 18), 'G');
}

TEST(TextScreen, WritingPastTheLastColumnCarriesOnToTheNextRow) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.moveCursor(5, 39);
  // A and B fill columns 39 and 40 of row 5. C goes to row 6, column 1, which leaves the cursor in
  // column 2.
  screen.writeText("ABC");
  EXPECT_EQ(rowText(screen, 0, 5, 39, 40), "AB");
  EXPECT_EQ(rowText(screen, 0, 6, 1, 1), "C");
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorColumn(), 2);

  // A line that ends in the last column does not skip a row.
  screen.moveCursor(8, 38);
  // The three characters fill columns 38 to 40. The wrap and the line end must count as one move,
  // to row 9 and not row 10.
  screen.writeLine("ON ");
  EXPECT_EQ(screen.cursorRow(), 9);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.moveCursor(8, 1);
  screen.writeLine("short");
  EXPECT_EQ(screen.cursorRow(), 9);
  EXPECT_EQ(screen.cursorColumn(), 1);

  // The last row never scrolls the page.
  screen.moveCursor(25, 40);
  screen.writeText("Z");
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.readCell(1, 1), 32);
}

struct NumberCase {
  std::int16_t value;
  int fieldWidth;  // 0: plain
  const char* written;
  int cursorRow;
  int cursorColumn;
};

TEST(TextScreen, NumberFormats) {
  // A plain number has a space or a minus sign before it and a space after it, and the cursor
  // stays on the row: " 42 " ends with it in column 5. With a field width the number is set to the
  // right and the line ends, so the cursor goes to row 4, column 1. A number too wide for its
  // field is written whole after a percent sign: -1234 needs five places, so a width of 4 gives
  // %-1234, while 32767 just fits in 5.
  const NumberCase cases[] = {
      {42, 0, " 42 ", 3, 5},      {-7, 0, "-7 ", 3, 4},      {0, 0, " 0 ", 3, 4},
      {1, 4, "   1", 4, 1},       {999, 5, "  999", 4, 1},   {-5, 4, "  -5", 4, 1},
      {12345, 4, "%12345", 4, 1}, {32767, 5, "32767", 4, 1}, {-1234, 4, "%-1234", 4, 1},
  };
  for (const auto& c : cases) {
    TextScreen screen;
    screen.moveCursor(3, 1);
    if (c.fieldWidth == 0) {
      screen.writeNumber(c.value);
    } else {
      screen.writeNumber(c.value, c.fieldWidth);
    }
    const std::string expected = c.written;
    EXPECT_EQ(rowText(screen, 0, 3, 1, static_cast<int>(expected.size())), expected) << c.value;
    // The cell after the expected text must still be blank, which catches extra characters that
    // the comparison above would not see.
    EXPECT_EQ(screen.readCell(3, static_cast<int>(expected.size()) + 1), 32) << c.value;
    EXPECT_EQ(screen.cursorRow(), c.cursorRow) << c.value;
    EXPECT_EQ(screen.cursorColumn(), c.cursorColumn) << c.value;
  }
}

TEST(TextScreen, TheCursorKeepsItsPlaceAndShapeWhileHidden) {
  TextScreen screen;
  screen.setCursorVisible(true, 2, 10);
  screen.setCursorVisible(false);
  screen.moveCursor(11, 21);
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_EQ(screen.cursorRow(), 11);
  EXPECT_EQ(screen.cursorColumn(), 21);
  // No shape is given here, so the one set before hiding, 2 to 10, has to come back.
  screen.setCursorVisible(true);
  EXPECT_EQ(screen.cursorShape(), (CursorShape{2, 10}));
}

}  // namespace
}  // namespace zorvana::testing
