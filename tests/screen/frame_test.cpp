// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clock/game_clock.h"
#include "console/keys.h"
#include "game/play_loop.h"
#include "screen/frame.h"
#include "screen/side_panels.h"
#include "shared/box_lines.h"
#include "support/known_board.h"
#include "support/play_screen.h"
#include "support/screen_text.h"

namespace zorvana::testing {
namespace {

// Draws the play screen for one fixed board in a scripted game and reads the cells back, to check
// the colours of the frame's three layers, the effect of F4 and F6, and which cells a redraw may
// touch. Most tests call startPlayWith first, since the key helpers need the play state it sets
// up. shownColours reads what is on the screen and keptColours what the Frame object holds, and
// comparing the two shows that the last drawing used the stored colours. afterAWin leaves a
// carry-over of colours behind, which a second startPlayWith or a later F6 then uses up.
const Board kBoard = board("HO█LAS");

// Two values are equal only when all three layers match, so EXPECT_NE asks for a change in at
// least one layer, not in each of them.
struct LayerColours {
  int grid;
  int inner;
  int outer;
  friend bool operator==(const LayerColours&, const LayerColours&) = default;
};

// GoogleTest finds this by the type's namespace and prints a failed comparison as "grid 3, inner
// 5, outer 9" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const LayerColours& c) {
  return out << "grid " << c.grid << ", inner " << c.inner << ", outer " << c.outer;
}

// The colour of every cell of one layer must be the same; returns it.
int layerColour(const TextScreen& screen, int page, const std::vector<std::pair<int, int>>& cells) {
  // A set keeps each colour once, so a layer in a single colour leaves exactly one entry however
  // many cells it has.
  std::set<int> colours;
  for (const auto& [row, column] : cells) {
    const Attribute a = screen.cell(page, row, column).attribute;
    EXPECT_EQ(a.background, 0) << row << "," << column;
    EXPECT_FALSE(a.blink) << row << "," << column;
    colours.insert(a.foreground);
  }
  EXPECT_EQ(colours.size(), 1U) << "a layer drawn in more than one colour";
  // With no cells the result is -1, which is outside 1 to 15 and so matches no real colour. With
  // several colours the check above has already failed, and the lowest is returned so that the
  // test can go on.
  return colours.empty() ? -1 : *colours.begin();
}

// The line cells of the grid of two rows by three tiles: rows 8, 10 and 12 in full, but only the
// four uprights of rows 9 and 11. The tiles at columns 18, 20 and 22 are left out because they
// have a colour of their own. That makes 3 * 7 + 2 * 4 = 29 cells.
std::vector<std::pair<int, int>> gridCells() {
  std::vector<std::pair<int, int>> cells;
  for (int column = 17; column <= 23; ++column) {
    cells.emplace_back(8, column);
    cells.emplace_back(10, column);
    cells.emplace_back(12, column);
  }
  for (const int row : {9, 11})
    for (const int column : {17, 19, 21, 23}) cells.emplace_back(row, column);
  return cells;
}

// The outline of a rectangle, bounds included. The first loop takes the corners, so the second
// runs from top + 1 to bottom - 1 and no cell comes twice. For 7, 16, 13, 24 that is 2 * 9 + 2 * 5
// = 28 cells.
std::vector<std::pair<int, int>> ringCells(int top, int left, int bottom, int right) {
  std::vector<std::pair<int, int>> cells;
  for (int column = left; column <= right; ++column) {
    cells.emplace_back(top, column);
    cells.emplace_back(bottom, column);
  }
  for (int row = top + 1; row < bottom; ++row) {
    cells.emplace_back(row, left);
    cells.emplace_back(row, right);
  }
  return cells;
}

// Besides reading the colours, this checks that each is from 1 to 15, since 0 would be black on
// black and leave the layer invisible. Every test that reads the colours here gets that check too.
LayerColours shownColours(const TextScreen& screen, int page = 0) {
  const LayerColours shown{layerColour(screen, page, gridCells()),
                           layerColour(screen, page, ringCells(7, 16, 13, 24)),
                           layerColour(screen, page, ringCells(6, 15, 14, 25))};
  for (const int colour : {shown.grid, shown.inner, shown.outer}) {
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 15);
  }
  return shown;
}

// The colours the Frame object holds, whether or not they have been drawn yet.
LayerColours keptColours(const Frame& frame) {
  return {frame.gridColor(), frame.innerColor(), frame.outerColor()};
}

// Hands the key straight to playKey, past the backend's queue of typed keys. It dereferences
// g.play, so play must have been started.
void pressF4(ScriptedGame& g) {
  playKey(g.game, *g.play, Key::F4);
}
void pressF6(ScriptedGame& g) {
  playKey(g.game, *g.play, Key::F6);
}

// A puzzle won with Enter and the flash as given for the next: returns the colours
// of the frame of the puzzle before.
LayerColours afterAWin(ScriptedGame& g, Switch flash) {
  startPlayWith(g, kBoard);
  // Read before anything else changes, as this is what the next puzzle is compared with.
  const LayerColours before = shownColours(g.screen());
  // Stands in for the win itself: no puzzle is solved here, only the request to keep the colours
  // is made. The switch is set after the first drawing, so it bears only on what follows.
  g.game.frame.keepColoursForNextPuzzle();
  g.game.settings.frameFlash = flash;
  g.backend.advance(7);  // the next puzzle comes a while later
  return before;
}

// Row by row, the outer frame spans rows 6 to 14, the inner one rows 7 to 13 and the grid rows 8
// to 12. The tiles appear in reading order, H, O and the blank in row 9 and L, A, S in row 11.
TEST(FrameLayers, DrawnAsThreeNestedRectanglesEachInOneColour) {
  ScriptedGame g;
  startPlayWith(g, kBoard);
  const TextScreen& screen = g.screen();
  EXPECT_EQ(rowText(screen, 0, 6, 15, 25), "■■■■■■■■■■■");
  EXPECT_EQ(rowText(screen, 0, 7, 15, 25), "■█████████■");
  EXPECT_EQ(rowText(screen, 0, 8, 15, 25), "■█╔═╦═╦═╗█■");
  EXPECT_EQ(rowText(screen, 0, 9, 15, 25), "■█║H║O║█║█■");
  EXPECT_EQ(rowText(screen, 0, 10, 15, 25), "■█╠═╬═╬═╣█■");
  EXPECT_EQ(rowText(screen, 0, 11, 15, 25), "■█║L║A║S║█■");
  EXPECT_EQ(rowText(screen, 0, 12, 15, 25), "■█╚═╩═╩═╝█■");
  EXPECT_EQ(rowText(screen, 0, 13, 15, 25), "■█████████■");
  EXPECT_EQ(rowText(screen, 0, 14, 15, 25), "■■■■■■■■■■■");
  EXPECT_EQ(shownColours(screen), keptColours(g.game.frame));
}

// Each case has a game of its own, because the carry-over and the flash switch are state that one
// case would pass on to the next.
TEST(FrameLayers, ColoursKeptAfterAWinOnlyWhileTheFlashIsOff) {
  {
    SCOPED_TRACE("flash off: the next puzzle keeps all three; F6 then gives new ones");
    ScriptedGame g;
    const LayerColours before = afterAWin(g, Switch::Off);
    startPlayWith(g, kBoard);
    EXPECT_EQ(shownColours(g.screen()), before);
    // The start of the second puzzle has used up the carry-over, so this F6 is free to choose new
    // colours.
    pressF6(g);
    EXPECT_EQ(shownColours(g.screen()), keptColours(g.game.frame));
    EXPECT_NE(shownColours(g.screen()), before);
  }
  {
    SCOPED_TRACE("flash on: new colours, and the carry-over waits");
    ScriptedGame g;
    const LayerColours before = afterAWin(g, Switch::On);
    startPlayWith(g, kBoard);
    const LayerColours drawn = shownColours(g.screen());
    EXPECT_EQ(drawn, keptColours(g.game.frame));
    EXPECT_NE(drawn, before);

    pressF4(g);  // flash off: now the kept colours apply again
    pressF6(g);
    const LayerColours firstF6 = shownColours(g.screen());
    EXPECT_EQ(firstF6.inner, drawn.inner);
    EXPECT_EQ(firstF6.outer, drawn.outer);
    // The grid is compared only with the frame's stored colour, not with the one drawn before, so
    // unlike the two frames it is not required to stay the same here.
    EXPECT_EQ(firstF6.grid, g.game.frame.gridColor());

    pressF6(g);
    const LayerColours secondF6 = shownColours(g.screen());
    EXPECT_EQ(secondF6, keptColours(g.game.frame));
    EXPECT_NE(secondF6, firstF6) << "the second F6 recolours all three layers";
  }
  {
    SCOPED_TRACE("the first F6 with the flash still on switches it off first, so the frames keep");
    ScriptedGame g;
    afterAWin(g, Switch::On);
    startPlayWith(g, kBoard);
    refreshClock(g.game);  // the first pass of play flashes the frame at second 0
    // Read after the refresh and not before it, because the flash may have recoloured the frame,
    // and the first F6 has to keep the colours on show at the moment it is pressed.
    const LayerColours drawn = shownColours(g.screen());
    pressF6(g);
    const LayerColours firstF6 = shownColours(g.screen());
    EXPECT_EQ(firstF6.inner, drawn.inner);
    EXPECT_EQ(firstF6.outer, drawn.outer);
    pressF6(g);
    EXPECT_NE(shownColours(g.screen()).outer, drawn.outer) << "the carry-over is spent";
  }
}

TEST(FrameKeys, F6SwitchesTheFlashOffAndRecolours) {
  for (const Switch flash : {Switch::On, Switch::Off}) {
    SCOPED_TRACE(flash == Switch::On ? "flash on" : "flash off");
    ScriptedGame g;
    g.game.settings.frameFlash = flash;
    startPlayWith(g, kBoard);
    // Brings the clock up to date and takes the flash due at second 0, so that the changes
    // measured below come from the key.
    refreshClock(g.game);
    g.console.moveCursor(9, 23);  // right of the blank
    // Drops the tones heard so far, so that the first one in the list is the key's.
    g.backend.clearTones();
    // The row strings count from 0 and the screen from 1, so offset 37 with length 3 is columns 38
    // to 40, where ON or OFF stands.
    const std::string indicatorBefore = foregroundRow(g.screen(), 0, 20).substr(37, 3);
    // Every cell of the rows above and below the frame, with its colours; the indicator apart.
    const auto outsideFrame = [&] {
      std::string cells;
      for (int row = 1; row <= 25; ++row) {
        if (row >= 6 && row <= 14) continue;  // the frame's rows, and the clock, which runs on
        // Row 20 stops at column 37 to leave out the indicator, whose text and foreground may
        // change. Its background is still compared, as the whole background row is added below.
        const int last = row == 20 ? 37 : 40;
        cells += rowText(g.screen(), 0, row, 1, last);
        cells += foregroundRow(g.screen(), 0, row).substr(0, static_cast<std::size_t>(last));
        cells += backgroundRow(g.screen(), 0, row);
        cells += '\n';
      }
      return cells;
    };
    const std::string outsideBefore = outsideFrame();
    const LayerColours before = shownColours(g.screen());

    pressF6(g);

    EXPECT_EQ(rowText(g.screen(), 0, 20, 38, 40), "OFF");
    // With the flash on, the key turns the indicator light red, colour 12 or "c". With it already
    // off, the colours must stay as they were.
    EXPECT_EQ(foregroundRow(g.screen(), 0, 20).substr(37, 3), flash == Switch::On ? "ccc" : indicatorBefore);
    EXPECT_NE(shownColours(g.screen()), before);
    EXPECT_EQ(shownColours(g.screen()), keptColours(g.game.frame));
    // An assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_FALSE(g.backend.tones().empty());
    EXPECT_DOUBLE_EQ(g.backend.tones().front().frequency_hz, 2000);
    EXPECT_DOUBLE_EQ(g.backend.tones().front().duration_s, 3 * kTickSeconds);
    EXPECT_EQ(g.console.cursorRow(), 9);
    EXPECT_EQ(g.console.cursorColumn(), 23);
    EXPECT_EQ(outsideFrame(), outsideBefore) << "only the frame and its indicator change";
  }
}

TEST(FrameKeys, F4MarksTheQuarterTheClockStandsInAsFlashedOrNot) {
  // The clock at each second: a quarter not yet flashed, switched by F4 once and twice.
  for (const int second : {0, 14, 15, 29, 30, 44, 45, 58, 59}) {
    for (const int presses : {1, 2}) {
      // Starts a tenth of a second past 10:00:00, so that advancing by whole seconds lands just
      // inside the second wanted and never on its edge.
      ScriptedGame g(10 * 3600.0 + 0.1);
      GameClock clock;
      clock.refresh(g.console);
      g.backend.advance(second);
      clock.refresh(g.console);
      for (int i = 0; i < presses; ++i) clock.flipCurrentQuarter();
      // Second 59 lies in no quarter: nothing to mark, and nothing flashes there.
      const bool flashes = second != 59 && presses == 2;
      // One press marks the current quarter as already flashed, so nothing is due. The second
      // press takes the mark back, so the flash is due again.
      EXPECT_EQ(clock.takeDueFlash(), flashes) << "second " << second << ", " << presses << " presses";
      // Sixteen seconds on is another quarter from every second tried: 0 leads to 16, 14 to 30,
      // and 44 to 60, which is second 0 of the next minute. None of them lands on second 59.
      g.backend.advance(16);
      clock.refresh(g.console);
      EXPECT_TRUE(clock.takeDueFlash()) << "the next quarter is untouched, second " << second;
    }
  }
}

TEST(FrameKeys, F4WritesTheIndicatorAndLeavesTheCursorWhereItWas) {
  ScriptedGame g;
  startPlayWith(g, kBoard);
  // Takes the flash of second 0 before the tones are cleared, so it cannot add to the two counted
  // below.
  refreshClock(g.game);
  g.console.moveCursor(9, 23);
  g.backend.clearTones();
  pressF4(g);
  EXPECT_EQ(rowText(g.screen(), 0, 20, 38, 40), "OFF");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 20).substr(37, 3), "ccc");
  pressF4(g);
  // The space after ON matters: it wipes the last F of the OFF written before.
  EXPECT_EQ(rowText(g.screen(), 0, 20, 38, 40), "ON ");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 20).substr(37, 3), "aaa");
  EXPECT_EQ(g.console.cursorRow(), 9);
  EXPECT_EQ(g.console.cursorColumn(), 23);
  ASSERT_EQ(g.backend.tones().size(), 2U) << "one tone per press, and no flash within the quarter";
  EXPECT_DOUBLE_EQ(g.backend.tones()[0].frequency_hz, 2000);
  EXPECT_DOUBLE_EQ(g.backend.tones()[0].duration_s, 3 * kTickSeconds);
}

// The clock is left three seconds behind on the screen, and a key is typed while an earlier tone
// still sounds. Each case then shows whether the key press redraws the time and whether the
// waiting arrow survives.
TEST(FrameKeys, BothKeysBringTheClockUpToDateAndASwitchOfTheFlashDropsKeysTypedMeanwhile) {
  struct Case {
    const char* name;
    void (*press)(ScriptedGame&);
    Switch flash;
    bool arrowDropped;  // only F4, and F6 while the flash is on, switch the flash
  };
  const Case cases[] = {
      {"F4, flash on", pressF4, Switch::On, true},
      {"F4, flash off", pressF4, Switch::Off, true},
      {"F6, flash on", pressF6, Switch::On, true},
      {"F6, flash off", pressF6, Switch::Off, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGame g(10 * 3600.0 + 0.1);  // whole seconds of play and of the day change together
    // Set before play starts, so that the first drawing and the first refresh already follow the
    // case's switch.
    g.game.settings.frameFlash = c.flash;
    startPlayWith(g, kBoard);
    refreshClock(g.game);
    g.backend.advance(3);
    // The click of the move just made is still sounding, so the key's tone waits for it,
    // and an arrow typed in that moment is waiting when the key is done.
    g.console.playTone(50, 2);
    g.backend.press(Key::Down, 0.05);
    c.press(g);
    EXPECT_EQ(rowText(g.screen(), 0, 12, 33, 37), "00:03");
    // Stays empty when nextKey throws ScriptEnded, which means that no key was left and the arrow
    // had been dropped.
    std::optional<Key> left;
    try {
      left = g.console.nextKey();
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(left, c.arrowDropped ? std::nullopt : std::optional<Key>{Key::Down});
  }
}

TEST(FrameRedraw, NeverWritesTheTilesAndWithFrameOnlyNeitherPanelsNorLegend) {
  ScriptedGame g;
  startPlayWith(g, kBoard);
  // Everything but the frame overwritten with marks no drawing uses, so that any write shows.
  g.console.setColors(13, 5);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 40; ++column) {
      const bool frame = row >= 6 && row <= 14 && column >= 15 && column <= 25;
      if (frame) continue;
      g.console.moveCursor(row, column);
      g.console.writeText("x");
    }
  }
  // The tiles lie inside the frame's rectangle, which the loop above skipped. They are written
  // again in the odd colours 13 on 5, so that even drawing the same letter in its usual colour
  // would show as a change.
  for (int i = 0; i < 6; ++i) {
    g.console.moveCursor(kTileCells[i][0], kTileCells[i][1]);
    g.console.writeText(kBoard.tiles().substr(static_cast<std::size_t>(i), 1));
  }
  // A copy, since the page itself changes with the drawing below.
  const Page before = g.screen().page(0);
  // Takes screen positions counted from 1, turns them into indexes from 0, and compares the whole
  // cell, not just its character.
  const auto unchanged = [&](int row, int column) {
    const auto r = static_cast<std::size_t>(row - 1);
    const auto c = static_cast<std::size_t>(column - 1);
    return g.screen().page(0)[r][c] == before[r][c];
  };

  g.game.frame.recolor(g.console, g.game.settings.frameFlash);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 40; ++column) {
      const bool frame = row >= 6 && row <= 14 && column >= 15 && column <= 25;
      if (!frame) {
        EXPECT_TRUE(unchanged(row, column)) << "a recolour wrote " << row << "," << column;
      }
    }
  }
  for (const auto& cell : kTileCells)
    EXPECT_TRUE(unchanged(cell[0], cell[1])) << "tile " << cell[0] << "," << cell[1];
  EXPECT_EQ(g.console.cursorRow(), 15);
  EXPECT_EQ(g.console.cursorColumn(), 1);

  // From here on the panels may overwrite the marks, so only the tiles and the legend's row 24 are
  // still compared.
  g.game.frame.drawPlay(g.console, g.game.settings.frameFlash);
  drawSidePanels(g.console);
  for (const auto& cell : kTileCells)
    EXPECT_TRUE(unchanged(cell[0], cell[1])) << "tile " << cell[0] << "," << cell[1];
  EXPECT_EQ(rowText(g.screen(), 0, 19, 17, 23), "║COUNT║") << "a full draw goes on to the panels";
  EXPECT_EQ(rowText(g.screen(), 0, 24), std::string(40, 'x')) << "but not to the legend";
  // The panels are drawn last, so this cursor position and the yellow on black are what they leave
  // behind.
  EXPECT_EQ(g.console.cursorRow(), 5);
  EXPECT_EQ(g.console.cursorColumn(), 1);
  EXPECT_EQ(g.screen().foreground(), 14);
  EXPECT_EQ(g.screen().background(), 0);
}

TEST(FrameRedraw, GridAloneForThePeekPageAndTheWinScreen) {
  for (const int mode : {1, 2}) {
    ScriptedGame g;
    // No play is started here, so the test sets the width and clears the page itself. Any cell
    // that is not blank afterwards comes from the grid drawing.
    g.console.setTextWidth(40);
    g.console.setColors(7, 0);
    g.console.clearPage();
    if (mode == 1) {
      g.game.frame.drawPeekGrid(g.console, g.game.settings.frameFlash);
      EXPECT_EQ(layerColour(g.screen(), 0, gridCells()), g.game.frame.gridColor());
    } else {
      // drawGridLines takes no colour and draws in the console's current one, so it has to be set
      // beforehand, while drawPeekGrid uses the frame's grid colour.
      g.console.setColors(12, 0);
      drawGridLines(g.console);
      EXPECT_EQ(layerColour(g.screen(), 0, gridCells()), 12) << "the win screen's own colour";
    }
    EXPECT_EQ(rowText(g.screen(), 0, 7, 15, 25), std::string(11, ' ')) << "no frames in mode " << mode;
    EXPECT_EQ(rowText(g.screen(), 0, 19), std::string(40, ' ')) << "no panels in mode " << mode;
    EXPECT_EQ(rowText(g.screen(), 0, 9, 17, 23), "║ ║ ║ ║");
    EXPECT_EQ(g.console.cursorRow(), 13);
    EXPECT_EQ(g.console.cursorColumn(), 1);
  }
}

}  // namespace
}  // namespace zorvana::testing
