// SPDX-License-Identifier: GPL-2.0-or-later
#include "peek/peek_window.h"

#include "game/play_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

// The five letter cells of the peek page, as one text: row 9 columns 18, 20, 22,
// then row 11 columns 18, 20 (the sixth cell, 11/22, stays empty).
std::string peekLetters(const TextScreen& screen) {
  // A blank stands for each letter not yet shown, so "HO    " means two letters are up and six
  // blanks mean none.
  std::string letters;
  for (const auto& [row, column] : {std::pair{9, 18}, {9, 20}, {9, 22}, {11, 18}, {11, 20}, {11, 22}}) {
    // Page 7 is the peek page. Giving the same column as first and last takes one cell, so the
    // grid lines between the letters stay out of the text.
    letters += rowText(screen, 7, row, column, column);
  }
  return letters;
}

// Each test gets its own game with a board whose word is HOLAS and a score of 7. A test queues
// keys through peek(), then checks the game's screen as it stands at the end, or the screens
// presented on the way.
struct PeekWindowTest : ::testing::Test {
  void SetUp() override {
    revealKnownBoard(g, board("HOLAS█"));  // the hidden cursor beside the blank tile, at 11,23
    g.play->score = 7;
    // Revealing the board comes before this and before the hook below, so the tones and the
    // recorded screens belong to the test alone.
    g.backend.clearTones();
    g.backend.onPresent = [this](const TextScreen& screen) { shown.push_back(screen); };
  }
  // Opens the window with this script after the opening; returns whether it came back.
  bool peek(const std::vector<Key>& keys) {
    // The script is queued before the window opens, because playKey() does not return until the
    // window closes or the keys run out. The opening F2 is passed directly, so an F2 in the script
    // is the one that closes.
    for (const auto& key : keys) g.backend.press(key);
    try {
      playKey(g.game, *g.play, Key::F2);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  ScriptedGame g;
  // Copies of the screens in the order they were presented, so a test can look at states that
  // later keys have overwritten.
  std::vector<TextScreen> shown;
};

TEST_F(PeekWindowTest, ThePageHoldsTheKeyHintsInBlueAndPageZeroStaysShown) {
  EXPECT_EQ(g.screen().shownPage(), 0);
  EXPECT_EQ(g.screen().writtenPage(), 0);
  EXPECT_EQ(rowText(g.screen(), 7, 20), "F1 = SEE next letter         F2 = RETURN");
  // The first hint fills the first 20 columns and the second the last 11. The nine blanks between
  // them are left out, as a foreground colour does not show there.
  EXPECT_EQ(foregroundRow(g.screen(), 7, 20).substr(0, 20), std::string(20, '1'));
  EXPECT_EQ(foregroundRow(g.screen(), 7, 20).substr(29, 11), std::string(11, '1'));
  EXPECT_EQ(backgroundRow(g.screen(), 7, 20), std::string(40, '0'));
  EXPECT_EQ(peekLetters(g.screen()), "      ");
  // The grid of the box, without its frames.
  EXPECT_EQ(rowText(g.screen(), 7, 8, 16, 24), " ╔═╦═╦═╗ ");
  EXPECT_EQ(rowText(g.screen(), 7, 9, 16, 24), " ║ ║ ║ ║ ");
  EXPECT_EQ(rowText(g.screen(), 7, 10, 16, 24), " ╠═╬═╬═╣ ");
  EXPECT_EQ(rowText(g.screen(), 7, 11, 16, 24), " ║ ║ ║ ║ ");
  EXPECT_EQ(rowText(g.screen(), 7, 12, 16, 24), " ╚═╩═╩═╝ ");
  EXPECT_EQ(rowText(g.screen(), 7, 7, 16, 24), "         ");
}

TEST_F(PeekWindowTest, EachStepRevealsTheNextLetterForFivePointsUntilAllFiveAreShown) {
  // Opening shows letter 1; four F1 show letters 2-5; the fifth F1 only beeps.
  ASSERT_TRUE(peek({Key::F1, Key::F1, Key::F1, Key::F1, Key::F1, Key::F2}));
  const std::vector<std::string> seen = [&] {
    std::vector<std::string> letters;
    for (const auto& screen : shown) {
      // Screens of page 0 are passed over, and so is a screen with the same letters as the last
      // one kept. The list therefore has one entry for each change of letters.
      if (screen.shownPage() == 7 && (letters.empty() || letters.back() != peekLetters(screen))) {
        letters.push_back(peekLetters(screen));
      }
    }
    return letters;
  }();
  EXPECT_EQ(seen, (std::vector<std::string>{"H     ", "HO    ", "HOL   ", "HOLA  ", "HOLAS "}));
  // Five letters at 5 points each: the opening and four F1. The fifth F1 adds nothing to the
  // score.
  EXPECT_EQ(shownCount(g.screen()), 7 + 25);
  EXPECT_EQ(g.game.peek.peeked(), 6);
  EXPECT_EQ(beepCount(g.backend.tones()), 1);
  EXPECT_EQ(g.backend.tones().size(), 1U);
  // The letters in green; between them the grid lines, in the colour of the window's grid.
  const char grid = foregroundRow(g.screen(), 7, 8)[16];
  // Index 17 is column 18: letters stand in columns 18, 20 and 22, with a grid line in 19 and 21.
  EXPECT_EQ(foregroundRow(g.screen(), 7, 9).substr(17, 5), (std::string{'2', grid, '2', grid, '2'}));
  EXPECT_EQ(foregroundRow(g.screen(), 7, 11).substr(17, 3), (std::string{'2', grid, '2'}));
}

TEST_F(PeekWindowTest, F2ReturnsToPlayWithTheNewCountInTheCountBox) {
  ASSERT_TRUE(peek({Key::F2}));
  EXPECT_EQ(g.play->score, 12) << "opening and closing at once still costs 5";
  EXPECT_EQ(g.screen().shownPage(), 0);
  EXPECT_EQ(g.screen().writtenPage(), 0);
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 22), "  12");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 21).substr(18, 4), "4444");
  // The cursor is back where the set-up left it, beside the blank tile, and hidden as play needs
  // it.
  EXPECT_EQ(g.screen().cursorRow(), 11);
  EXPECT_EQ(g.screen().cursorColumn(), 23);
  EXPECT_EQ(g.screen().foreground(), 2);
  EXPECT_EQ(g.screen().background(), 0);
  EXPECT_FALSE(g.screen().cursorVisible());
  EXPECT_TRUE(g.backend.tones().empty());
}

TEST_F(PeekWindowTest, LettersStayWithinAPuzzleAndEveryOpeningCostsFiveEvenWithAllShown) {
  ASSERT_TRUE(peek({Key::F2}));
  shown.clear();
  ASSERT_TRUE(peek({Key::F2}));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(peekLetters(shown.front()), "HO    ") << "letter 1 from the first opening is still there";
  ASSERT_TRUE(peek({Key::F1, Key::F1, Key::F2}));
  // Two openings showed H and O, the third shows L and its two F1 show A and S: five steps, so 7 +
  // 25 = 32.
  EXPECT_EQ(shownCount(g.screen()), 7 + 5 * 5);
  ASSERT_TRUE(peek({Key::F2}));
  EXPECT_EQ(peekLetters(g.screen()), "HOLAS ");
  EXPECT_EQ(shownCount(g.screen()), 7 + 6 * 5) << "an opening with nothing left to show still costs 5";
  EXPECT_TRUE(g.backend.tones().empty());

  // The next puzzle prepares the page afresh.
  preparePeekPage(g.game);
  EXPECT_EQ(peekLetters(g.screen()), "      ");
}

TEST_F(PeekWindowTest, TheScoreStopsAtTheLargestCountInsteadOfTurningNegative) {
  // The first opening would give 32770, past 32767, the largest signed 16-bit number. The second
  // starts from the limit and must not move it.
  g.play->score = 32765;
  ASSERT_TRUE(peek({Key::F2}));
  ASSERT_TRUE(peek({Key::F2}));
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 24), "%32767") << "wider than the box's four columns";
}

TEST_F(PeekWindowTest, OtherKeysBeepAndTheWindowStaysOpen) {
  EXPECT_FALSE(peek({Key::Esc, Key::Down, Key::plain('x'), Key::F10}));
  EXPECT_EQ(beepCount(g.backend.tones()), 4);
  EXPECT_EQ(g.screen().shownPage(), 7);
  // Only the opening was paid for, 7 + 5; a key that beeps is free.
  EXPECT_EQ(g.play->score, 12);
}

TEST_F(PeekWindowTest, KeysTypedBehindAKeyAreDiscarded) {
  g.backend.typeAhead({Key::F1, Key::F1, Key::F1});
  EXPECT_FALSE(peek({}));
  // The opening and one F1 make 7 + 5 + 5; with all three F1 taken it would be 27.
  EXPECT_EQ(g.play->score, 17) << "one F1 taken, the two behind it dropped";
  EXPECT_EQ(peekLetters(g.screen()), "HO    ");
}

}  // namespace
}  // namespace zorvana::testing
