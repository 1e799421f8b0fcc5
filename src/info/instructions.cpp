// SPDX-License-Identifier: GPL-2.0-or-later
#include "info/instructions.h"

#include <span>
#include <string>

#include "console/keys.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

constexpr int kGreen = color::kGreen;
constexpr int kRed = color::kRed;
constexpr int kBlue = color::kBlue;

// Each page ends in a prompt, and the cursor waits just behind it.
constexpr int kFirstPagePromptRow = 24;
constexpr int kSecondPagePromptRow = 22;
constexpr int kBehindPromptColumn = 26;
constexpr int kTextColumn = 1;

struct InstructionLine {
  int row;
  int color;
  const char* text;
};

// Paragraphs alternate between green and red; the prompt is blue.
constexpr InstructionLine kFirstPage[] = {
    {1, kGreen, "     With the arrow keys on the Num Key"},
    {2, kGreen, "Pad, arrange the letters in the box to"},
    {3, kGreen, "make a word to fit the clue given at the"},
    {4, kGreen, "bottom of the box, using as few moves as"},
    {5, kGreen, "possible."},
    {6, kRed, "     You can PEEK to see the answer, one"},
    {7, kRed, "letter at a time, by typing the F2 key."},
    {8, kRed, "Each Peek will cost you 5 points.  While"},
    {9, kRed, "you are in the PEEK WINDOW, you can see"},
    {10, kRed, "additional letters by typing the F1 key."},
    {11, kRed, "These peeks will also cost you 5 points"},
    {12, kRed, "each."},
    {13, kGreen, "     You can pause at any time by typing"},
    {14, kGreen, "the F9 key.  Typing any key will resume"},
    {15, kGreen, "the timer."},
    {16, kRed, " The record for the lowest number of"},
    {17, kRed, "moves is shown in the box at the left"},
    {18, kRed, "middle of the screen.  The record for"},
    {19, kRed, "the fastest time the puzzle was solved,"},
    {20, kRed, "is shown in the box below this box."},
    {21, kRed, "These records can be reset by typing the"},
    {22, kRed, "F10 key."},
    {kFirstPagePromptRow, kBlue, "Type the F1 key for more "},
};

constexpr InstructionLine kSecondPage[] = {
    {3, kRed, "     The box at the bottom center of the"},
    {4, kRed, "screen shows the total number of moves"},
    {5, kRed, "that you have made"},
    {6, kGreen, "     When you have correctly solved the "},
    {7, kGreen, "puzzle, there will be a little"},
    {8, kGreen, "celebration.  The F5 key will toggle"},
    {9, kGreen, "this OFF/ON."},
    {10, kRed, "     Every 15 seconds the frame of the"},
    {11, kRed, "puzzle box will change colors and you"},
    {12, kRed, "will hear a beep.  This option can be"},
    {13, kRed, "toggled OFF/ON with the F4 key.  If you"},
    {14, kRed, "don't like the color combination of the"},
    {15, kRed, "box frame, you can change it with the F6"},
    {16, kRed, "key.  Please note that this will"},
    {17, kRed, "automatically turn off the FRAME ON/OFF"},
    {18, kRed, "option."},
    {kSecondPagePromptRow, kBlue, "Type the F1 key to begin"},
};

void renderPage(Console& c, int page, std::span<const InstructionLine> lines) {
  c.selectPages(page, 0);
  c.setColors(color::kLightGray, color::kBlack);
  c.clearPage();
  for (const InstructionLine& line : lines) {
    c.moveCursor(line.row, kTextColumn);
    c.setColors(line.color, color::kBlack);
    // No line feed: the prompt stands on row 24, and no write may end a line there.
    c.writeText(line.text);
  }
}

// Only F1 moves on; any other key beeps, and what was typed behind it is dropped.
void waitForF1(Console& c) {
  for (;;) {
    if (c.nextKey() == Key::F1) return;
    c.flushTypeAhead();
    c.beep();
  }
}

// A blank after the prompt leaves the cursor just behind it.
void showPage(Console& c, int page, int promptRow) {
  c.selectPages(page, page);
  c.moveCursor(promptRow, kBehindPromptColumn);
  c.writeText(" ");
}

}  // namespace

void renderInstructionPages(Console& c) {
  renderPage(c, layout::kFirstHelpPage, kFirstPage);
  renderPage(c, layout::kSecondHelpPage, kSecondPage);
}

void showHelp(Console& c) {
  showPage(c, layout::kFirstHelpPage, kFirstPagePromptRow);
  c.setCursorVisible(true, layout::kTallCursorStart, layout::kTallCursorStop);
  // The pages' own text is for reading on the screen; only where the player is, is told.
  c.nowShowing(ScreenInView::HelpFirstPage);
  c.announce("help, page 1 of 2; F1 for the next page");
  waitForF1(c);
  showPage(c, layout::kSecondHelpPage, kSecondPagePromptRow);
  c.nowShowing(ScreenInView::HelpSecondPage);
  c.announce("help, page 2 of 2; F1 goes back to the game");
  waitForF1(c);
  c.selectPages(layout::kPlayPage, layout::kPlayPage);
  c.setCursorVisible(false);
}

}  // namespace zorvana
