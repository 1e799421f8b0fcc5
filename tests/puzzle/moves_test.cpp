// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "console/keys.h"
#include "game/play_loop.h"
#include "puzzle/board.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// The blank as a single byte, so inserting it moves the later letters on by exactly one cell.
constexpr char kBlank = '\xDB';
using layout::kTileCells;

// The play page right after the reveal of a known board, answer "HOLAS".
struct MovesTest : ::testing::Test {
  // Cell 5 gives HOLA, the blank, then S, one move from solved; cell 6 gives the solved board
  // itself. The letters are a copy, free to be changed.
  void revealWithBlankIn(int cell, std::string letters = "HOLAS") {
    letters.insert(static_cast<std::size_t>(cell - 1), 1, kBlank);
    reveal(letters);
  }

  void reveal(const std::string& tiles) {
    revealKnownBoard(g, Board(std::string("HOLAS") + kBlank, tiles));
    // Drops the sounds of the reveal, so that refusals() counts only what the key presses cause.
    g.backend.clearTones();
  }

  // The arrow key acted on as play acts on it.
  KeyOutcome press(Direction arrow) {
    // Calls playKey directly rather than queueing a key, so the outcome and the state of g can be
    // checked right after each press.
    switch (arrow) {
      case Direction::Down:
        return playKey(g.game, *g.play, Key::Down);
      case Direction::Up:
        return playKey(g.game, *g.play, Key::Up);
      case Direction::Right:
        return playKey(g.game, *g.play, Key::Right);
      case Direction::Left:
        return playKey(g.game, *g.play, Key::Left);
    }
    // Not reached for the four directions; it is there because the function must return a value.
    return KeyOutcome::Quit;
  }

  // Read from the screen, not from g.play->board. The tests check the two separately, so a move
  // made in one and not the other is caught.
  [[nodiscard]] std::string board() const { return tilesOnScreen(g.screen()); }

  // A refusal is known by its sound alone: 2500 Hz for three ticks. Both values are compared
  // exactly.
  [[nodiscard]] int refusals() const {
    return static_cast<int>(std::count_if(
        g.backend.tones().begin(), g.backend.tones().end(),
        [](const Tone& t) { return t.frequency_hz == 2500 && t.duration_s == 3 * kTickSeconds; }));
  }

  ScriptedGame g;
};

TEST_F(MovesTest, TheArrowNamesTheWayTheTileTravels) {
  struct Case {
    int blankCell;
    Direction arrow;
    int sourceCell;  // 0: refused, the tile would come from outside the box
  };
  // Inside the box the source is the blank's cell less 3 for Down, plus 3 for Up, less 1 for Right
  // and plus 1 for Left. From cell 3, Left would give 4, but that lies in the other row, so it is
  // refused.
  const Case cases[] = {
      {1, Direction::Down, 0}, {1, Direction::Up, 4}, {1, Direction::Right, 0}, {1, Direction::Left, 2},
      {2, Direction::Down, 0}, {2, Direction::Up, 5}, {2, Direction::Right, 1}, {2, Direction::Left, 3},
      {3, Direction::Down, 0}, {3, Direction::Up, 6}, {3, Direction::Right, 2}, {3, Direction::Left, 0},
      {4, Direction::Down, 1}, {4, Direction::Up, 0}, {4, Direction::Right, 0}, {4, Direction::Left, 5},
      {5, Direction::Down, 2}, {5, Direction::Up, 0}, {5, Direction::Right, 4}, {5, Direction::Left, 6},
      {6, Direction::Down, 3}, {6, Direction::Up, 0}, {6, Direction::Right, 5}, {6, Direction::Left, 0},
  };
  for (const auto& c : cases) {
    revealWithBlankIn(c.blankCell);
    const std::string before = board();
    const KeyOutcome result = press(c.arrow);
    const std::string name =
        "blank in " + std::to_string(c.blankCell) + ", arrow " + std::to_string(static_cast<int>(c.arrow));
    if (c.sourceCell == 0) {
      // A refused arrow still counts as Played to the caller; the sound and the unchanged board
      // are what set it apart.
      EXPECT_EQ(result, KeyOutcome::Played) << name;
      EXPECT_EQ(g.play->board.blankCell(), c.blankCell) << name;
      EXPECT_EQ(board(), before) << name;
      EXPECT_EQ(refusals(), 1) << name;
      EXPECT_EQ(g.screen().cursorRow(), kTileCells[c.blankCell].row) << name;
      EXPECT_EQ(g.screen().cursorColumn(), kTileCells[c.blankCell].column + 1) << name;
      continue;
    }
    // Blank in 5 and the S on its right: that move solves the board.
    EXPECT_EQ(result, g.play->board.solved() ? KeyOutcome::Won : KeyOutcome::Played) << name;
    // Tile and blank change places, so the blank stands where the tile came from.
    EXPECT_EQ(g.play->board.blankCell(), c.sourceCell) << name;
    std::string expected = before;
    std::swap(expected[static_cast<std::size_t>(c.blankCell - 1)],
              expected[static_cast<std::size_t>(c.sourceCell - 1)]);
    EXPECT_EQ(board(), expected) << name;
    EXPECT_EQ(refusals(), 0) << name;
    EXPECT_EQ(g.screen().cursorRow(), kTileCells[c.sourceCell].row) << name;
    EXPECT_EQ(g.screen().cursorColumn(), kTileCells[c.sourceCell].column + 1) << name;
    // The cell that was blank now holds the tile, which must be drawn in the same green as the
    // rest.
    const Attribute moved =
        g.screen().cell(0, kTileCells[c.blankCell].row, kTileCells[c.blankCell].column).attribute;
    EXPECT_EQ(moved, (Attribute{2, false, 0})) << name;
  }
}

TEST_F(MovesTest, TheCountBoxShowsTheMovesRightAligned) {
  revealWithBlankIn(6);
  // Another colour is set beforehand, so the green found after the press must come from the
  // handling of the key.
  g.console.setColors(7, 0);
  press(Direction::Right);
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 22), "   1");
  // Column 22, the last of the four that hold the count, is at index 21 of the row.
  EXPECT_EQ(foregroundRow(g.screen(), 0, 21).substr(21, 1), "4");
  EXPECT_EQ(g.screen().cursorRow(), 11);
  EXPECT_EQ(g.screen().cursorColumn(), 21);
  EXPECT_EQ(g.screen().foreground(), 2);
  EXPECT_EQ(g.screen().background(), 0);

  // The next move makes 1234, which fills the four columns with no space left over.
  g.play->score = 1233;
  press(Direction::Left);
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 22), "1234");
}

TEST_F(MovesTest, TheCountStopsAtItsLargestValueRatherThanTurningNegative) {
  revealWithBlankIn(6);
  // The first press reaches 32767 and the second, also a valid move, must leave it there.
  g.play->score = 32766;
  press(Direction::Right);
  press(Direction::Left);
  EXPECT_EQ(g.play->score, 32767);
  // Five digits do not fit the four-column field, so the number is printed in full behind a
  // percent sign, as PRINT USING does in BASIC.
  EXPECT_EQ(rowText(g.screen(), 0, 21, 19, 24), "%32767");
}

TEST_F(MovesTest, TheStripCopiesTheBoardOnRowThree) {
  reveal(std::string("SAL") + kBlank + "HO");
  EXPECT_EQ(rowText(g.screen(), 0, 3, 16, 24), " █SAL█HO ");
  // Index 16 is column 17, the leading block in colour 5. The tiles follow in columns 18 to 23, in
  // colour 14, written e, on background 5.
  EXPECT_EQ(foregroundRow(g.screen(), 0, 3).substr(16, 7), "5eeeeee");
  EXPECT_EQ(backgroundRow(g.screen(), 0, 3).substr(16, 7), "0555555");
  EXPECT_EQ(g.screen().cursorRow(), 11) << "the cursor is back beside the blank";
  EXPECT_EQ(g.screen().cursorColumn(), 19);

  // H slides from cell 5 to 4. The strip must follow, and the cursor moves two columns with the
  // blank, from 19 to 21.
  ASSERT_EQ(press(Direction::Left), KeyOutcome::Played);
  EXPECT_EQ(rowText(g.screen(), 0, 3, 17, 23), "█SALH█O");
  EXPECT_EQ(g.screen().cursorColumn(), 21);
}

}  // namespace
}  // namespace zorvana::testing
