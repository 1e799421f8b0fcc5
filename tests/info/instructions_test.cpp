// SPDX-License-Identifier: GPL-2.0-or-later
#include "info/instructions.h"
#include "game/play_loop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "shared/palette.h"
#include "support/golden_page.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

// The pages as the player reads them: one line a row, '|' where the written text
// ends (so that a trailing blank shows), and one colour digit a row ('-' for none).
const char* const kFirstPageText = R"(     With the arrow keys on the Num Key|
Pad, arrange the letters in the box to|
make a word to fit the clue given at the|
bottom of the box, using as few moves as|
possible.|
     You can PEEK to see the answer, one|
letter at a time, by typing the F2 key.|
Each Peek will cost you 5 points.  While|
you are in the PEEK WINDOW, you can see|
additional letters by typing the F1 key.|
These peeks will also cost you 5 points|
each.|
     You can pause at any time by typing|
the F9 key.  Typing any key will resume|
the timer.|
 The record for the lowest number of|
moves is shown in the box at the left|
middle of the screen.  The record for|
the fastest time the puzzle was solved,|
is shown in the box below this box.|
These records can be reset by typing the|
F10 key.|
|
Type the F1 key for more |
|
)";
const char* const kFirstPageColours = "2222244444442224444444-1-";

const char* const kSecondPageText = R"(|
|
     The box at the bottom center of the|
screen shows the total number of moves|
that you have made|
     When you have correctly solved the |
puzzle, there will be a little|
celebration.  The F5 key will toggle|
this OFF/ON.|
     Every 15 seconds the frame of the|
puzzle box will change colors and you|
will hear a beep.  This option can be|
toggled OFF/ON with the F4 key.  If you|
don't like the color combination of the|
box frame, you can change it with the F6|
key.  Please note that this will|
automatically turn off the FRAME ON/OFF|
option.|
|
|
|
Type the F1 key to begin|
|
|
|
)";
const char* const kSecondPageColours = "--4442222444444444---1---";

enum class Layers { TextOnly, TextAndColours };

// An instruction page: each row's text (up to its '|') in the row's colour, the rest of
// the page light grey on black.
void expectInstructionPage(const TextScreen& screen, int page, const char* text, const std::string& colours,
                           Layers layers = Layers::TextAndColours) {
  std::istringstream lines(text);
  std::string line;
  // Each starts with the line break that a golden page may begin with.
  std::string rows = "\n";
  std::string foreground = "\n";
  std::string background = "\n";
  for (int row = 1; row <= 25; ++row) {
    std::getline(lines, line);
    const std::size_t written = line.find('|');
    ASSERT_NE(written, std::string::npos) << "fixture row " << row;
    rows += line.substr(0, written) + "\n";
    foreground += std::string(written, colours[static_cast<std::size_t>(row - 1)]) + "\n";
    background += "0\n";
  }
  if (layers == Layers::TextOnly) foreground = background = "";
  SCOPED_TRACE("page " + std::to_string(page));
  expectPage(screen, page, GoldenPage{rows, foreground, background});
}

struct InstructionsTest : ::testing::Test {
  void SetUp() override {
    // Whatever colours the game left: the pages are cleared to black.
    g.console.setColors(color::kMagenta, color::kCyan);
    // A puzzle in play, the hidden cursor beside the blank tile.
    revealKnownBoard(g, board("HOLAS█"));
    g.backend.clearTones();
    g.backend.onPresent = [this](const TextScreen& screen) { shown.push_back(screen); };
  }
  ScriptedGame g;
  std::vector<TextScreen> shown;
};

TEST_F(InstructionsTest, BothPagesHoldTheirTextsInTheirColours) {
  expectInstructionPage(g.screen(), 1, kFirstPageText, kFirstPageColours);
  expectInstructionPage(g.screen(), 2, kSecondPageText, kSecondPageColours);
}

TEST(Instructions, RenderingWritesHiddenPagesAndLeavesPageTwoWritten) {
  ScriptedGame g;
  g.console.setTextWidth(40);
  g.console.writeText("play");
  renderInstructionPages(g.console);
  EXPECT_EQ(g.screen().shownPage(), 0);
  EXPECT_EQ(g.screen().writtenPage(), 2);
  EXPECT_EQ(rowText(g.screen(), 0, 1, 1, 4), "play");
  g.console.setTextWidth(40);  // as the puzzle set-up does next: the pages stay
  expectInstructionPage(g.screen(), 1, kFirstPageText, kFirstPageColours);
}

TEST_F(InstructionsTest, F1ShowsPageOneThenPageTwoThenTheUnchangedPlayScreen) {
  const Page playPage = g.screen().page(0);
  g.backend.press(Key::F1).press(Key::F1).press(Key::F1);
  playKey(g.game, *g.play, Key::F1);

  ASSERT_GE(shown.size(), 2U);
  const TextScreen& first = shown.front();
  EXPECT_EQ(first.shownPage(), 1);
  EXPECT_TRUE(first.cursorVisible());
  EXPECT_EQ(first.cursorShape(), (CursorShape{2, 10}));
  EXPECT_EQ(first.cursorRow(), 24);
  EXPECT_EQ(first.cursorColumn(), 27);
  const auto second =
      std::find_if(shown.begin(), shown.end(), [](const TextScreen& s) { return s.shownPage() == 2; });
  ASSERT_NE(second, shown.end());
  EXPECT_TRUE(second->cursorVisible());
  EXPECT_EQ(second->cursorShape(), (CursorShape{2, 10}));
  EXPECT_EQ(second->cursorRow(), 22);
  EXPECT_EQ(second->cursorColumn(), 27);
  // The blank written after each prompt takes the play colours; the texts stay as they were.
  expectInstructionPage(*second, 1, kFirstPageText, kFirstPageColours, Layers::TextOnly);
  expectInstructionPage(*second, 2, kSecondPageText, kSecondPageColours, Layers::TextOnly);

  EXPECT_EQ(g.screen().shownPage(), 0);
  EXPECT_EQ(g.screen().writtenPage(), 0);
  EXPECT_TRUE(g.screen().page(0) == playPage) << "the play screen is untouched";
  EXPECT_FALSE(g.screen().cursorVisible());
  EXPECT_EQ(g.screen().cursorRow(), 11);
  EXPECT_EQ(g.screen().cursorColumn(), 23);
  EXPECT_TRUE(g.backend.tones().empty());
}

TEST_F(InstructionsTest, OtherKeysBeepKeepThePageAndDropWhatWasTypedBehind) {
  // Esc, an arrow and a letter on page 1, with an F1 typed behind the Esc: that F1 is lost.
  g.backend.typeAhead({Key::Esc, Key::F1}).press(Key::Down).press(Key::plain('q'));
  EXPECT_THROW(showHelp(g.console), ScriptEnded);
  EXPECT_EQ(beepCount(g.backend.tones()), 3);
  EXPECT_EQ(g.screen().shownPage(), 1);

  g.backend.clearTones();
  g.backend.press(Key::F1).press(Key::Esc).press(Key::F2);
  EXPECT_THROW(showHelp(g.console), ScriptEnded);
  EXPECT_EQ(beepCount(g.backend.tones()), 2);
  EXPECT_EQ(g.screen().shownPage(), 2);
}

}  // namespace
}  // namespace zorvana::testing
