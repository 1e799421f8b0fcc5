// SPDX-License-Identifier: GPL-2.0-or-later
#include "info/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "support/golden_page.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

// Drives the title screen with scripted keys and checks what it draws, announces and beeps. The
// helpers build the expected 80-column rows, frame included, as text and colour layers, and the
// first two tests compare them with the last screen presented while the title waits for a key. The
// remaining tests look at the tones and at how much of the key script was used. Each scripted run
// needs an Esc that gets through, because that is the key showTitleScreen returns on.
std::string repeated(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

// A row inside the frame with `text` starting at `column` (3 to 78).
std::string framedRow(int column, const std::string& text = "") {
  // The blanks left before the right frame at column 79. Text of 20 at column 31 gets 28 before
  // and 78 - 30 - 20 = 28 after, filling the 76 inside. size() counts bytes, so the text must be
  // ASCII for the row to come out 80 wide.
  const int after = 78 - (column - 1) - static_cast<int>(text.size());
  return " ║" + std::string(static_cast<std::size_t>(column - 3), ' ') + text +
         std::string(static_cast<std::size_t>(after), ' ') + "║ ";
}

// Foreground layer of a framed row: grey blanks, the yellow frame, `text` in `colour`.
std::string framedColours(int column, std::size_t length, char colour) {
  // One hex digit a column, counted from 0 here, so the frame's columns 2 and 79 are indexes 1 and
  // 78.
  std::string layer(80, '7');
  layer[1] = 'e';
  layer[78] = 'e';
  for (std::size_t i = 0; i < length; ++i) layer[static_cast<std::size_t>(column - 1) + i] = colour;
  return layer;
}

// Row and column count from 1, as the cursor does; colour is the foreground digit for the whole
// text.
struct TitleLine {
  int row;
  int column;
  std::string text;
  char colour;
};

const TitleLine kTitleLines[] = {
    {2, 31, "ZORVANA  LETTER  BOX", 'e'},
    {3, 25, "Quandor Set #10 (Spanish/English)", 'e'},
    {6, 6, std::string(70, '='), 'e'},
    {16, 6, "Instructions for this program can be requested from within the program", '4'},
    {17, 6, "by typing the F1 key.  For additional information and a listing of", '4'},
    {18, 6, "other available programs, type README at the DOS prompt.", '4'},
    {20, 6, "This program is not warranted or guaranteed in any way, and we will", 'e'},
    {21, 6, "not be liable for any losses incurred by its use.", 'e'},
    {23, 6, "Type the Esc key to begin :", '3'},
};

TEST(TitleScreen, EveryTextStandsAtItsColumnInItsColours) {
  ScriptedGame g;
  TextScreen waiting;
  // Each present overwrites the copy, so it ends as the screen that waited for Esc. g.screen() is
  // no use for that after the call, since the cursor is hidden by then.
  g.backend.onPresent = [&](const TextScreen& screen) { waiting = screen; };
  g.backend.press(Key::Esc);
  showTitleScreen(g.console);

  // 26 entries let the index be the screen row; entry 0 is unused and row 25 stays empty.
  std::string text[26];
  std::string foreground[26];
  std::string background[26];
  text[1] = " ╔" + repeated("═", 76) + "╗ ";
  text[24] = " ╚" + repeated("═", 76) + "╝ ";
  foreground[1] = foreground[24] = "7" + std::string(78, 'e') + "7";
  background[1] = background[24] = "0" + std::string(78, '1') + "0";
  // Every inner row starts out blank between the frame's sides, so a stray character on a row
  // without text fails too.
  for (int row = 2; row <= 23; ++row) {
    text[row] = framedRow(3);
    foreground[row] = framedColours(3, 0, '7');
    background[row] = "01" + std::string(76, '0') + "10";
  }
  // Replaces the blank rows, so this must come after the loop that fills them. The background is
  // left alone: the texts stand on the same black as the blanks.
  for (const TitleLine& line : kTitleLines) {
    text[line.row] = framedRow(line.column, line.text);
    foreground[line.row] = framedColours(line.column, line.text.size(), line.colour);
  }
  std::string golden[3];
  for (int row = 1; row <= 25; ++row) {
    golden[0] += "\n" + text[row];
    golden[1] += "\n" + foreground[row];
    golden[2] += "\n" + background[row];
  }
  expectPage(waiting, 0, {golden[0], golden[1], golden[2]});

  EXPECT_EQ(waiting.width(), 80);
  EXPECT_TRUE(waiting.cursorVisible());
  EXPECT_EQ(waiting.cursorShape(), (CursorShape{2, 10}));
  EXPECT_EQ(waiting.cursorRow(), 23);
  // Just behind the prompt: 27 characters from column 6 end at column 32.
  EXPECT_EQ(waiting.cursorColumn(), 33);
  EXPECT_FALSE(g.screen().cursorVisible()) << "the cursor is hidden again once Esc is typed";
}

// Another series is named in its place, centred as the shipped one; a title wider
// than the frame is cut at its edge, the frame left whole.
TEST(TitleScreen, NamesTheSeriesInPlayOnItsLineAndInTheFirstWords) {
  struct Case {
    std::string title;
    std::string row3;
    std::string words;
  };
  // 14 more than the 76 columns inside the frame.
  const std::string wide(90, 'w');
  const Case cases[] = {
      {"Quandor Set #10 (Spanish/English)", framedRow(25, "Quandor Set #10 (Spanish/English)"),
       "Zorvana Letter Box, Quandor Set #10 (Spanish/English): type the Esc key to begin"},
      {"Quandor Set #10 (Spanish/English): Weather and seasons",
       framedRow(14, "Quandor Set #10 (Spanish/English): Weather and seasons"),
       "Zorvana Letter Box, Quandor Set #10 (Spanish/English): Weather and seasons: type the Esc key to "
       "begin"},
      {"lección/tk5vorn.rnd",
       " ║" + std::string(28, ' ') + "lección/tk5vorn.rnd" + std::string(29, ' ') + "║ ",
       "Zorvana Letter Box, lección/tk5vorn.rnd: type the Esc key to begin"},
      {wide, " ║" + std::string(76, 'w') + "║ ",
       "Zorvana Letter Box, " + wide + ": type the Esc key to begin"},
  };
  for (const Case& c : cases) {
    ScriptedGame g;
    TextScreen waiting;
    g.backend.onPresent = [&](const TextScreen& screen) { waiting = screen; };
    g.backend.press(Key::Esc);
    showTitleScreen(g.console, c.title);
    EXPECT_EQ(rowText(waiting, 0, 3), c.row3) << c.title;
    // The row below stays blank, so a title that is too wide does not wrap onto it.
    EXPECT_EQ(rowText(waiting, 0, 4), framedRow(3)) << c.title;
    ASSERT_FALSE(g.backend.announcements().empty());
    // The spoken words carry the whole title, even where row 3 shows it cut to 76.
    EXPECT_EQ(g.backend.announcements().front(), c.words);
  }
}

TEST(TitleScreen, EveryKeyButEscBeepsInTurnAndEscLeaves) {
  ScriptedGame g;
  g.backend.press(Key::plain('a')).press(Key::Enter).press(Key::F1).press(Key::Down).press(Key::Esc);
  showTitleScreen(g.console);
  // One beep each for a, Enter, F1 and Down; F1 has no help to open here.
  EXPECT_EQ(beepCount(g.backend.tones()), 4);
  // The total equals the beeps, so Esc adds no tone of its own.
  EXPECT_EQ(g.backend.tones().size(), 4U);
  EXPECT_TRUE(g.backend.scriptDone());
}

TEST(TitleScreen, KeysTypedAheadAreEachAnsweredAndAWaitingEscLeavesAtOnce) {
  ScriptedGame g;
  // The y behind the Esc would make a third beep if the loop read on after Esc.
  g.backend.typeAhead({Key::plain('x'), Key::F7, Key::Esc, Key::plain('y')});
  showTitleScreen(g.console);
  EXPECT_EQ(beepCount(g.backend.tones()), 2) << "x and F7 beep; Esc leaves before y";
  ASSERT_EQ(g.backend.tones().size(), 2U);
  // The second beep waits for the first; after it Esc is taken with no wait of its own.
  EXPECT_EQ(g.backend.now_s(), g.backend.tones()[1].start_s);
}

// A paste of a hundred thousand keys: the keyboard holds 15 of them and drops the
// rest, so the Esc typed after it is answered after 15 beeps at the most.
TEST(TitleScreen, AFloodOfKeysIsHeldToFifteenAndEscTypedAfterItIsAnswered) {
  ScriptedGame g;
  g.backend.typeAhead(std::vector<Key>(100'000, Key::plain('x')));
  // Scripted apart from the burst: as part of it, Esc would be dropped with the keys beyond the
  // fifteenth.
  g.backend.press(Key::Esc, 1.0);
  showTitleScreen(g.console);
  EXPECT_EQ(beepCount(g.backend.tones()), 15);
  EXPECT_TRUE(g.backend.scriptDone());
}

}  // namespace
}  // namespace zorvana::testing
