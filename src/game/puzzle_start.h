// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The start of each puzzle: the pages laid out, the puzzle drawn and scrambled,
// the start prompt, and the reveal.
#include <cstdint>
#include <string>

#include "game/game.h"
#include "puzzle/board.h"

namespace zorvana {

// What one puzzle's play keeps: the board and the score in the COUNT box.
struct Play {
  Board board;
  std::string clue;
  std::int16_t score = 0;
};

// Page 7: the grid alone, its colour drawn as the play page's grid's is (just before
// it), and the window's keys; page 0 written and shown after.
void preparePeekPage(Game& game);
// Lays out the help pages, the peek window and the play page, then chooses and
// scrambles the next puzzle while the box stays dark.
Play preparePuzzle(Game& game);
// The start prompt, until F7 (or A).
void waitForStartKey(Game& game);
// The tiles and the clue appear and the strip copies the board.
void startPlay(Game& game, const Play& inPlay);

}  // namespace zorvana
