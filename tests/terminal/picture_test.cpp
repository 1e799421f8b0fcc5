// SPDX-License-Identifier: GPL-2.0-or-later
// The page as the terminal shows it: glyphs, doubled cells, the rows shown on a short
// terminal, blinking, hidden characters, the cursor and the cells sent again.
#include "terminal/picture.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"

namespace zorvana::terminal {
namespace {

std::string utf8(char32_t glyph) {
  const int code = cp437::fromUnicode(glyph);
  if (glyph == U' ' || code < 0) return glyph == U' ' ? " " : "?";
  return cp437::toUtf8(std::string(1, static_cast<char>(code)));
}

// One terminal row, columns first to first + count - 1, as UTF-8.
std::string terminalRow(const TerminalPicture& picture, int row, int first = 0, int count = -1) {
  if (count < 0) count = picture.size.columns - first;
  std::string text;
  for (int column = first; column < first + count; ++column) text += utf8(picture.at(row, column).glyph);
  return text;
}

void write(TextScreen& screen, int row, int column, const std::string& utf8Text) {
  screen.moveCursor(row, column);
  screen.writeText(cp437::fromUtf8(utf8Text));
}

TEST(TerminalPicture, EveryCodeIsDrawnAsItsGlyphAndNoneAsAControlCharacter) {
  TextScreen screen;  // 80 columns
  for (int code = 0; code < 256; ++code) {
    screen.moveCursor(code / 32 + 1, code % 32 + 1);
    screen.writeText(std::string(1, static_cast<char>(code)));
  }
  const TerminalPicture picture = renderPicture(screen, {25, 80}, TextBlink::Shown);
  const char* expected[] = {
      " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  " !\"#$%&'()*+,-./0123456789:;<=>?",
      "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", "`abcdefghijklmnopqrstuvwxyz{|}~⌂",
      "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
      "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ",
  };
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(terminalRow(picture, row, 0, 32), expected[row]) << "row " << row;
  for (const TerminalCell& cell : picture.cells) {
    EXPECT_FALSE(cell.glyph < 0x20 || (cell.glyph >= 0x7F && cell.glyph < 0xA0) || cell.glyph == 0xA0)
        << "code point " << static_cast<unsigned>(cell.glyph);
  }
}

TEST(TerminalPicture, FortyColumnCellsTakeTwoColumnsAndLinesAndBlocksRunOn) {
  TextScreen screen;
  screen.setTextWidth(40);
  write(screen, 1, 1, "╔═╦═╗┌─┐");
  write(screen, 2, 1, "║A║█║│▌▐");
  write(screen, 3, 1, "╚═╩═╝└─┘");
  const TerminalPicture picture = renderPicture(screen, {25, 80}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 0, 0, 16), "╔═══╦═══╗ ┌───┐ ");
  EXPECT_EQ(terminalRow(picture, 1, 0, 16), "║ A ║ ██║ │ █  █");
  EXPECT_EQ(terminalRow(picture, 2, 0, 16), "╚═══╩═══╝ └───┘ ");
  // Cell column c takes terminal columns 2c-1 and 2c: column 40 ends at the right edge.
  write(screen, 25, 40, "X");
  EXPECT_EQ(terminalRow(renderPicture(screen, {25, 80}, TextBlink::Shown), 24, 78), "X ");
}

TEST(TerminalPicture, PageSitsWhereTheTerminalHasRoomForIt) {
  TextScreen wide;
  write(wide, 1, 1, "T");
  TextScreen narrow;
  narrow.setTextWidth(40);
  write(narrow, 1, 1, "N");
  struct Case {
    const TextScreen* screen = nullptr;
    TerminalSize size;
    bool fits = false;
    int cellWidth = 0, top = 0, left = 0;
  };
  const Case cases[] = {
      {&wide, {25, 80}, true, 1, 0, 0},    {&wide, {30, 100}, true, 1, 2, 10},
      {&wide, {25, 79}, false, 0, 0, 0},   {&narrow, {25, 80}, true, 2, 0, 0},
      {&narrow, {25, 60}, true, 1, 0, 10}, {&narrow, {25, 40}, true, 1, 0, 0},
      {&narrow, {25, 39}, false, 0, 0, 0}, {&narrow, {23, 80}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const PageLayout layout = layoutFor(*c.screen, c.size);
    const std::string where = std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows);
    ASSERT_EQ(layout.fits, c.fits) << where;
    if (!c.fits) continue;
    EXPECT_EQ(layout.cellWidth, c.cellWidth) << where;
    EXPECT_EQ(layout.top, c.top) << where;
    EXPECT_EQ(layout.left, c.left) << where;
  }
}

TEST(TerminalPicture, TwentyFourRowsShowTheRowsThatHoldSomething) {
  TextScreen screen;
  write(screen, 2, 1, "second");
  write(screen, 24, 1, "last but one");
  // The first row is empty on the play screen, the last on the title screen.
  write(screen, 25, 1, "bottom");
  TerminalPicture picture = renderPicture(screen, {24, 80}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 0, 0, 6), "second");
  EXPECT_EQ(terminalRow(picture, 23, 0, 6), "bottom");

  TextScreen title;
  write(title, 1, 1, "top");
  write(title, 24, 1, "frame");
  picture = renderPicture(title, {24, 80}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 0, 0, 3), "top");
  EXPECT_EQ(terminalRow(picture, 23, 0, 5), "frame");

  // A coloured background is something too, even without a character.
  screen.moveCursor(1, 1);
  screen.setColors(7, 1);
  screen.writeText(" ");
  // With both edge rows holding something, the first row is kept (see below).
  picture = renderPicture(screen, {24, 80}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 1, 0, 6), "second");
}

TEST(TerminalPicture, TwentyFourRowsKeepAMessageOnTheFirstRowOverTheKeyLegend) {
  // The play screen with the error handler's message on its first row.
  TextScreen screen;
  screen.setTextWidth(40);
  write(screen, 25, 1, "legend");
  write(screen, 1, 26, "DISK NOT READY");
  write(screen, 4, 29, "RETURN key");
  screen.setCursorVisible(true);
  TerminalPicture picture = renderPicture(screen, {24, 80}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 0, 50, 28), "D I S K   N O T   R E A D Y ");
  EXPECT_EQ(picture.cursor.row, 3);  // after "RETURN key", on the fourth row
  EXPECT_EQ(picture.cursor.column, 2 * 38);
  EXPECT_EQ(terminalRow(picture, 23, 0, 12), std::string(12, ' '));

  // A cursor on the last row keeps that row instead.
  screen.moveCursor(25, 8);
  picture = renderPicture(screen, {24, 80}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 23, 0, 12), "l e g e n d ");
  EXPECT_EQ(picture.cursor.row, 23);
}

TEST(TerminalPicture, TheNoticeAsksForTheSizeThePageNeeds) {
  TextScreen screen;
  EXPECT_EQ(terminalRow(renderPicture(screen, {23, 80}, TextBlink::Shown), 11, 25, 30),
            "at least 80 x 24 (now 80 x 23)");
  EXPECT_FALSE(renderPicture(screen, {24, 80}, TextBlink::Shown).notice);
  EXPECT_TRUE(renderPicture(screen, {23, 80}, TextBlink::Shown).notice);
  // A 40-column page fits forty columns, one terminal column a cell.
  screen.setTextWidth(40);
  write(screen, 5, 1, "forty");
  EXPECT_EQ(terminalRow(renderPicture(screen, {24, 40}, TextBlink::Shown), 4, 0, 5), "forty");
  EXPECT_EQ(terminalRow(renderPicture(screen, {24, 39}, TextBlink::Shown), 12, 4, 30),
            "at least 40 x 24 (now 39 x 24)");
}

TEST(TerminalPicture, TooSmallATerminalShowsACentredNotice) {
  TextScreen screen;
  write(screen, 1, 1, "hidden");
  const TerminalPicture picture = renderPicture(screen, {10, 60}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 4),
            std::string(14, ' ') + "Please make the terminal larger:" + std::string(14, ' '));
  EXPECT_EQ(terminalRow(picture, 5),
            std::string(15, ' ') + "at least 80 x 24 (now 60 x 10)" + std::string(15, ' '));
  EXPECT_EQ(terminalRow(picture, 0), std::string(60, ' '));
  EXPECT_EQ(picture.cursor.style, CursorStyle::Hidden);

  // Narrower than the notice: its words run on to further lines, none cut off.
  const TerminalPicture narrow = renderPicture(screen, {10, 20}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(narrow, 3), "  Please make the   ");
  EXPECT_EQ(terminalRow(narrow, 4), "  terminal larger:  ");
  EXPECT_EQ(terminalRow(narrow, 5), "  at least 80 x 24  ");
  EXPECT_EQ(terminalRow(narrow, 6), "   (now 20 x 10)    ");
}

TEST(TerminalPicture, BlinkingCellsShowInOnePhaseAndHideInTheOther) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.setColors(30, 2);  // blinking yellow on green
  write(screen, 1, 1, "F7");
  screen.setColors(14, 2);
  write(screen, 1, 3, "!");
  const TerminalPicture shown = renderPicture(screen, {25, 80}, TextBlink::Shown);
  const TerminalPicture hidden = renderPicture(screen, {25, 80}, TextBlink::Hidden);
  EXPECT_TRUE(shown.hasBlinkingCells);
  EXPECT_EQ(terminalRow(shown, 0, 0, 6), "F 7 ! ");
  EXPECT_EQ(terminalRow(hidden, 0, 0, 6), "    ! ");
  EXPECT_EQ(hidden.at(0, 0).background, 2);  // the background stays
  screen.clearPage();
  EXPECT_FALSE(renderPicture(screen, {25, 80}, TextBlink::Shown).hasBlinkingCells);

  // About twice a second: a quarter of a second shown, a quarter hidden.
  EXPECT_EQ(textBlinkAt(0.0), TextBlink::Shown);
  EXPECT_EQ(textBlinkAt(0.24), TextBlink::Shown);
  EXPECT_EQ(textBlinkAt(0.26), TextBlink::Hidden);
  EXPECT_EQ(textBlinkAt(0.51), TextBlink::Shown);
  EXPECT_DOUBLE_EQ(nextTextBlinkTurn_s(0.3), 0.5);
}

TEST(TerminalPicture, EqualColoursHideTheCharacter) {
  TextScreen screen;
  screen.setColors(2, 2);
  write(screen, 1, 1, "H");
  screen.setColors(8, 0);  // dark grey on black differs, and shows
  write(screen, 1, 2, "O");
  screen.setColors(0, 0);
  write(screen, 1, 3, "█");
  const TerminalPicture picture = renderPicture(screen, {25, 80}, TextBlink::Shown);
  EXPECT_EQ(terminalRow(picture, 0, 0, 3), " O ");
  EXPECT_EQ(picture.at(0, 0).background, 2);
  EXPECT_EQ(screen.readCell(1, 1), 'H');  // still there for the game to read back
}

TEST(TerminalPicture, CursorStandsOnItsCellInTheShapeTheGameChose) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.moveCursor(16, 11);
  screen.setCursorVisible(true, 2, 10);
  TerminalPicture picture = renderPicture(screen, {25, 80}, TextBlink::Shown);
  EXPECT_EQ(picture.cursor, (TerminalCursor{CursorStyle::VeryVisible, 15, 20}));

  screen.setCursorVisible(true, 6, 7);
  EXPECT_EQ(renderPicture(screen, {25, 80}, TextBlink::Shown).cursor.style, CursorStyle::Normal);
  screen.setCursorVisible(false);
  EXPECT_EQ(renderPicture(screen, {25, 80}, TextBlink::Shown).cursor.style, CursorStyle::Hidden);

  // On 24 rows that start at the page's second row, the cursor moves up with them.
  screen.setCursorVisible(true);
  write(screen, 25, 1, "x");
  screen.moveCursor(25, 2);
  picture = renderPicture(screen, {24, 80}, TextBlink::Shown);
  EXPECT_EQ(picture.cursor, (TerminalCursor{CursorStyle::Normal, 23, 2}));
}

TEST(TerminalPicture, OnlyChangedCellsAreSentAgain) {
  TextScreen screen;
  screen.setTextWidth(40);
  write(screen, 5, 5, "ABC");
  const TerminalPicture before = renderPicture(screen, {25, 80}, TextBlink::Shown);
  EXPECT_EQ(changedCells(nullptr, before).size(), 25U * 80U);
  EXPECT_TRUE(changedCells(&before, before).empty());

  write(screen, 5, 6, "X");
  screen.moveCursor(1, 1);  // a cursor move changes no cell
  const TerminalPicture after = renderPicture(screen, {25, 80}, TextBlink::Shown);
  const std::vector<CellChange> changes = changedCells(&before, after);
  ASSERT_EQ(changes.size(), 1U);  // the blank after the letter is unchanged
  EXPECT_EQ(changes[0].row, 4);
  EXPECT_EQ(changes[0].column, 10);
  EXPECT_EQ(changes[0].cell.glyph, U'X');

  // A new size sends everything.
  EXPECT_EQ(changedCells(&before, renderPicture(screen, {30, 90}, TextBlink::Shown)).size(), 30U * 90U);
}

}  // namespace
}  // namespace zorvana::terminal
