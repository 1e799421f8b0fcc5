// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/board.h"

#include <gtest/gtest.h>

#include "puzzle/reveal.h"
#include "puzzle/scramble.h"

#include <deque>
#include <map>
#include <set>

#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// One byte per tile, so in a board string cell n stands at index n - 1.
constexpr char kBlank = '\xDB';
using layout::kTileCells;

// What one pass of the scramble shows in the six cells.
struct Frame {
  std::string tiles;  // cells 1-6
  // Both colours are read from cell 1 and speak for the other cells only while sameColours holds.
  int foreground = 0;
  int background = 0;
  bool sameColours = true;  // all six cells alike
  // The scripted clock when the pass was presented; differences between frames give how long each
  // stayed up.
  double time_s = 0.0;
};

Frame frameOf(const TextScreen& screen, double time_s) {
  Frame frame;
  frame.time_s = time_s;
  const Attribute first = screen.cell(0, kTileCells[1].row, kTileCells[1].column).attribute;
  frame.foreground = first.foreground;
  frame.background = first.background;
  // Cells are numbered from 1, and kTileCells is indexed by that number directly.
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const Cell& c = screen.cell(0, kTileCells[cell].row, kTileCells[cell].column);
    frame.tiles.push_back(static_cast<char>(c.code));
    frame.sameColours = frame.sameColours && c.attribute == first;
  }
  return frame;
}

// A game on the 40-column play page with the answer chosen, as before the scramble.
struct BoardTest : ::testing::Test {
  explicit BoardTest(double startTimeOfDay_s = 10 * 3600.0) : g(startTimeOfDay_s) {
    g.console.setTextWidth(40);
    g.console.setColors(2, 0);
    // Each present adds a frame, whatever caused it, so scramble() empties the list before it
    // starts. The hook holds this fixture's address and reads g's clock.
    g.backend.onPresent = [this](const TextScreen& s) { frames.push_back(frameOf(s, g.backend.now_s())); };
  }

  // The scrambles of one scrambleBoard call: a new one starts after a black pass with a green one.
  std::vector<std::vector<Frame>> scramble() {
    frames.clear();
    scrambled = scrambleBoard(g.console, answer);
    std::vector<std::vector<Frame>> runs;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Green alone does not mark a start, since the colours return to green within a scramble, at
      // pass 26 for one. Only the step from the black closing passes to green does.
      if (i == 0 || (frames[i - 1].foreground == 0 && frames[i].foreground == 2)) runs.emplace_back();
      runs.back().push_back(frames[i]);
    }
    return runs;
  }

  ScriptedGame g;
  // The solved board: five letters with the blank in cell 6.
  std::string answer = std::string("HOLAS") + kBlank;
  std::string scrambled;  // the board of the last scramble
  std::vector<Frame> frames;
};

// Finds the first blank, so it fits boards with a single one; Board itself takes the last. With no
// blank the result is 0, which is no cell.
int blankCell(const std::string& tiles) {
  return static_cast<int>(tiles.find(kBlank)) + 1;
}

// Adjacent numbers are not enough: cells 3 and 4 lie at (0,2) and (1,0), a distance of 3, while 2
// and 5 share a column and are neighbours. A cell is not its own neighbour.
bool neighbours(int a, int b) {
  const int rowA = (a - 1) / 3;
  const int rowB = (b - 1) / 3;
  const int columnA = (a - 1) % 3;
  const int columnB = (b - 1) % 3;
  return std::abs(rowA - rowB) + std::abs(columnA - columnB) == 1;
}

// The colours a pass shows, solid squares while the colour equals the background.
std::pair<int, int> passColours(int pass) {
  // The late passes are tested first because the 25-pass cycle below would otherwise claim them.
  // Within the cycle pass 26 is phase 1 and green again, and pass 45 is phase 20, hence {5, 5}.
  if (pass >= 70) return {0, 0};
  if (pass >= 52) return {2, 0};
  const int phase = (pass - 1) % 25 + 1;
  if (phase >= 20) return {5, 5};
  if (phase >= 15) return {4, 4};
  if (phase >= 10) return {3, 3};
  return {2, 2};
}

TEST_F(BoardTest, EachPassShowsItsColoursAndMovesTheBlankOneStep) {
  int restarts = 0;
  for (int scrambleNumber = 0; scrambleNumber < 40; ++scrambleNumber) {
    const auto runs = scramble();
    // Every run but the last was a scramble thrown away.
    restarts += static_cast<int>(runs.size()) - 1;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const std::vector<Frame>& run = runs[r];
      ASSERT_TRUE(run.size() == 73 || run.size() == 74) << run.size();
      EXPECT_EQ(run.front().tiles, answer) << "the first pass shows the solved board";
      for (std::size_t i = 0; i < run.size(); ++i) {
        const int pass = static_cast<int>(i) + 1;
        EXPECT_TRUE(run[i].sameColours) << "pass " << pass;
        EXPECT_EQ(std::pair(run[i].foreground, run[i].background), passColours(pass)) << "pass " << pass;
        if (i > 0) {
          EXPECT_TRUE(neighbours(blankCell(run[i - 1].tiles), blankCell(run[i].tiles))) << "pass " << pass;
          // The small allowance is for rounding in the subtraction of two clock times.
          EXPECT_GE(run[i].time_s - run[i - 1].time_s, 0.030 - 1e-9) << "each pass stays on screen";
        }
      }
      // A board is thrown away exactly when it opens with the answer's first two letters; the last
      // run is the one kept.
      const bool rejected = r + 1 < runs.size();
      EXPECT_EQ(run.back().tiles.substr(0, 2) == "HO", rejected);
    }
    const std::string& board = runs.back().back().tiles;
    EXPECT_EQ(scrambled, board);
    const int blank = blankCell(board);
    // Each step changes row plus column by one, as on a chessboard. The blank starts in cell 6, so
    // the 72 steps of 73 passes leave it on 2, 4 or 6, and one more step puts it on 1, 3 or 5.
    if (runs.back().size() == 73) {
      EXPECT_TRUE(blank == 2 || blank == 4 || blank == 6) << board;
    } else {
      EXPECT_TRUE(blank == 1 || blank == 3 || blank == 5) << board;
    }
  }
  // Without a restart the rejection checks above would have passed untried.
  EXPECT_GT(restarts, 0) << "forty scrambles should meet at least one board that opens with HO";
}

// Every board the blank can reach from the solved one, with letters that repeat as in "ARARA".
std::set<std::string> reachableBoards(const std::string& solved) {
  std::set<std::string> seen{solved};
  std::deque<std::string> frontier{solved};
  while (!frontier.empty()) {
    const std::string board = frontier.front();
    frontier.pop_front();
    const int blank = blankCell(board);
    for (int cell = 1; cell <= kTileCount; ++cell) {
      if (!neighbours(blank, cell)) continue;
      std::string next = board;
      std::swap(next[static_cast<std::size_t>(blank - 1)], next[static_cast<std::size_t>(cell - 1)]);
      // Only a board not seen before joins the queue; without this the search would go back and
      // forth for ever.
      if (seen.insert(next).second) frontier.push_back(next);
    }
  }
  return seen;
}

TEST_F(BoardTest, EveryScrambledBoardCanBeSolvedAndNeverOpensWithTheAnswer) {
  for (const std::string word : {"HOLAS", "ARARA"}) {
    answer = word + kBlank;
    const std::set<std::string> solvable = reachableBoards(answer);
    // Slides reach half of the 720 orders of six different tiles, 360. ARARA has 6!/(3!·2!) = 60
    // distinct boards and reaches them all, because exchanging two equal letters bridges the
    // halves unseen.
    ASSERT_EQ(solvable.size(), word == std::string("HOLAS") ? 360U : 60U);
    for (int i = 0; i < 150; ++i) {
      // Moves the clock on, so that the scrambles do not all start at the same time.
      g.backend.advance(0.7);
      const std::string board = scrambleBoard(g.console, answer);
      EXPECT_TRUE(solvable.count(board)) << board;
      EXPECT_NE(board.substr(0, 2), word.substr(0, 2)) << board;
    }
  }
}

// The last literal is written in pieces because A and B are hex digits and would be taken into the
// escape before them.
TEST_F(BoardTest, AnAnswerOpeningWithABlankBlockIsScrambledOnceAndTaken) {
  // Each of these would leave its first two cells as they are through every scramble.
  for (const std::string opening : {"\xDB\xDB\xDB\xDB\xDB", "A\xDB\xDB\xDB\xDB",
                                    "\xDB\xDB"
                                    "A\xDB"
                                    "B"}) {
    answer = opening + kBlank;
    // A single run means no restart; the rule that rejects such openings would otherwise repeat
    // the scramble without end.
    EXPECT_EQ(scramble().size(), 1U);
  }
}

// The board right after the reveal, from a known scramble.
struct RevealTest : BoardTest {
  // Puts the start prompt on row 16 first, where the clue will go, so the clue test also shows
  // that the prompt is wiped out.
  void reveal(const Board& board, const std::string& clue) {
    g.console.setColors(2, 0);
    g.console.moveCursor(16, 11);
    g.console.writeText(" Type <F7> to start ");
    revealBoard(g.console, board, clue);
  }
};

TEST_F(RevealTest, ShowsTheTilesInGreenAndSoundsTheReveal) {
  reveal(board("SAL█HO"), "hello");
  EXPECT_EQ(rowText(g.screen(), 0, 9, 18, 22), "S A L");
  EXPECT_EQ(rowText(g.screen(), 0, 11, 18, 22), "█ H O");
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const Attribute a = g.screen().cell(0, kTileCells[cell].row, kTileCells[cell].column).attribute;
    EXPECT_EQ(a, (Attribute{2, false, 0})) << "cell " << cell;
  }
  // Must stop the test here, as back() on an empty list is undefined.
  ASSERT_FALSE(g.backend.tones().empty());
  EXPECT_DOUBLE_EQ(g.backend.tones().back().frequency_hz, 5000);
  EXPECT_DOUBLE_EQ(g.backend.tones().back().duration_s, 4 * kTickSeconds);
  EXPECT_EQ(g.screen().foreground(), 2);
  EXPECT_EQ(g.screen().background(), 0);
}

TEST_F(RevealTest, TheClueIsCentredUnderTheBox) {
  struct Case {
    std::string clue;
    int column;
  };
  // The columns are 20.5 less half the clue's length, a half rounded to the even number: 4 letters
  // give 18.5 and so 18, 18 letters give 11.5 and so 12.
  const Case cases[] = {
      {"", 20},
      {"a", 20},
      {"abcd", 18},
      {"abcdefghijklmnopqr", 12},
      {"abcdefghijklmnopqrs", 11},
      {"abcdefghijklmnopqrst", 10},
  };
  for (const auto& c : cases) {
    std::string field = c.clue;
    // Padded to the 20 bytes of a clue in the puzzle file; the centring must ignore these trailing
    // spaces.
    field.resize(20, ' ');
    reveal(board("SAL█HO"), field);
    std::string expected(21, ' ');
    // The expected text covers columns 10 to 30, so column 18 is index 8.
    expected.replace(static_cast<std::size_t>(c.column - 10), c.clue.size(), c.clue);
    EXPECT_EQ(rowText(g.screen(), 0, 16, 10, 30), expected) << c.clue;
    EXPECT_EQ(foregroundRow(g.screen(), 0, 16).substr(9, 21), std::string(21, '2'));
  }
}

TEST_F(RevealTest, TheCursorStandsJustRightOfTheBlank) {
  for (int cell = 1; cell <= kTileCount; ++cell) {
    std::string tiles = "HOLAS";
    // Cell 1 gives the blank before HOLAS, cell 6 the solved board; the letters keep their order.
    tiles.insert(static_cast<std::size_t>(cell - 1), 1, kBlank);
    reveal(Board(answer, tiles), "hello");
    EXPECT_EQ(g.screen().cursorRow(), kTileCells[cell].row) << "blank in cell " << cell;
    EXPECT_EQ(g.screen().cursorColumn(), kTileCells[cell].column + 1) << "blank in cell " << cell;
  }
}

// The arrow names the way a tile travels, so the tile comes from the opposite side of the blank.
// With the blank in cell 4, Down brings S from cell 1 and leaves the blank there.
TEST(BoardValue, ASlideSaysWhetherItWasRefusedMovedOrSolvedTheBoard) {
  struct Case {
    std::string tiles;  // as the player reads the box
    Direction arrow;
    SlideOutcome outcome;
    std::string after;
  };
  const Case cases[] = {
      {"SAL█HO", Direction::Right, SlideOutcome::Refused, "SAL█HO"},  // no tile left of the blank
      {"SAL█HO", Direction::Up, SlideOutcome::Refused, "SAL█HO"},     // none below it
      {"SAL█HO", Direction::Down, SlideOutcome::Moved, "█ALSHO"},
      {"SAL█HO", Direction::Left, SlideOutcome::Moved, "SALH█O"},
      {"HOLA█S", Direction::Left, SlideOutcome::Solved, "HOLAS█"},
      {"H█OLAS", Direction::Left, SlideOutcome::Moved, "HO█LAS"},  // the word, but the blank not last
  };
  for (const auto& c : cases) {
    Board b = board(c.tiles);
    EXPECT_EQ(b.slide(c.arrow), c.outcome) << c.tiles;
    // The expected text goes through board() too, so both sides hold the blank in the same form. A
    // refused slide must leave tiles and blank as they were.
    EXPECT_EQ(b.tiles(), board(c.after).tiles()) << c.tiles;
    EXPECT_EQ(b.blankCell(), board(c.after).blankCell()) << c.tiles;
  }
}

TEST(BoardValue, OfSeveralBlankTilesTheLastInReadingOrderIsTheBlank) {
  EXPECT_EQ(board("█AL█HO").blankCell(), 4);
  EXPECT_EQ(board("HOLAS█").blankCell(), 6);
  // Blanks in cells 1 and 2: the one in 2 counts, so Left brings the L from cell 3 and the blank
  // is then 3.
  Board b = board("██LAHO");
  EXPECT_EQ(b.slide(Direction::Left), SlideOutcome::Moved);
  EXPECT_EQ(b.tiles(), board("█L█AHO").tiles()) << "the second blank moved";
  EXPECT_EQ(b.blankCell(), 3);
}

}  // namespace
}  // namespace zorvana::testing
