// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/puzzle_start.h"

#include "console/keys.h"
#include "game/error_handler.h"
#include "game/play_words.h"
#include "info/instructions.h"
#include "puzzle/reveal.h"
#include "puzzle/scramble.h"
#include "screen/key_legend.h"
#include "screen/side_panels.h"
#include "shared/layout.h"
#include "shared/palette.h"
#include "shared/tones.h"

namespace zorvana {

void preparePeekPage(Game& game) {
  Console& c = game.console;
  c.selectPages(layout::kPeekPage, layout::kPlayPage);
  c.clearPage();
  game.frame.drawPeekGrid(c, game.settings.frameFlash);
  PeekWindow::drawKeyHints(c);
  c.selectPages(layout::kPlayPage, layout::kPlayPage);
}

Play preparePuzzle(Game& game) {
  Console& c = game.console;
  game.clock.startPuzzle();
  game.peek.startPuzzle();
  c.selectPages(layout::kPlayPage, layout::kPlayPage);
  if (!c.hasFailureHandler()) {
    c.setFailureHandler([&game](FailureKind kind) { handleRunError(game, kind); });
  }
  // From the 80-column title, the change of width clears every page and shows page 0;
  // at the later puzzles the screen is at 40 columns already and nothing changes.
  c.setTextWidth(40);
  c.seedRandom(c.secondsSinceMidnight());
  renderInstructionPages(c);
  c.selectPages(layout::kPlayPage, layout::kPlayPage);
  // The play page is cleared here, after the instruction pages, and in light grey on
  // black: whatever colours the title, the win screen or those pages left in force,
  // every puzzle's screen starts from the same blank page. Nothing is shown before
  // this, so no earlier clear would be seen.
  c.setColors(color::kLightGray, color::kBlack);
  c.clearPage();
  c.setCursorVisible(false);
  c.setColors(color::kBlue, color::kBlack);
  preparePeekPage(game);
  game.frame.drawPlay(c, game.settings.frameFlash);
  drawSidePanels(c);
  game.records.show(c);
  c.setColors(color::kBlack, color::kGreen);
  c.moveCursor(layout::kPrompt.row, layout::kPrompt.column);
  c.setColors(color::blinking(color::kRed));
  c.writeLine("  scrambling word  ");
  c.announce("scrambling word");
  c.setColors(color::kGreen, color::kBlack);
  drawKeyLegend(c, game.settings);
  c.nowShowing(ScreenInView::Play);
  Puzzle puzzle = game.puzzles.choose(c);
  std::string tiles = scrambleBoard(c, puzzle.answer);
  return {Board(std::move(puzzle.answer), std::move(tiles)), std::move(puzzle.clue), 0};
}

void waitForStartKey(Game& game) {
  Console& c = game.console;
  c.setColors(color::kGreen, color::kBlack);
  play(c, tones::kStartPrompt);
  c.moveCursor(layout::kPrompt.row, layout::kPrompt.column);
  c.writeText(" Type ");
  c.setColors(color::blinking(color::kYellow));
  c.writeText("<F7>");
  c.setColors(color::kGreen, color::kBlack);
  c.writeText(" to start ");
  c.nowShowing(ScreenInView::StartPrompt);
  c.announce("type F7 to start");
  for (;;) {
    const Key key = c.nextInput();
    c.flushTypeAhead();
    // The PC's F7 (scan code 65) and a capital A (character code 65) both give code 65,
    // which is all that is looked at here; a tap on the screen is the F7 it asks for.
    if (key == Key::F7 || key == Key::plain('A') || key.isTap()) break;
    c.beep();
  }
  c.seedRandom(c.secondsSinceMidnight());
}

void startPlay(Game& game, const Play& inPlay) {
  Console& c = game.console;
  revealBoard(c, inPlay.board, inPlay.clue);
  drawStrip(c, inPlay.board);
  placeCursorBesideBlank(c, inPlay.board);
  c.nowShowing(ScreenInView::Play);
  c.announce(startWords(inPlay.board, inPlay.clue));
}

}  // namespace zorvana
