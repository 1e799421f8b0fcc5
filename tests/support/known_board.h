// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A puzzle in play on a board the test chooses: the game started as the player meets
// it (the files opened, the puzzle prepared and scrambled, the start key), then the
// chosen board revealed in place of the scrambled one, and the real play loop run on
// a script of keys.
#include <optional>
#include <string>

#include "support/scripted_game.h"

namespace zorvana::testing {

// A board from its tiles as the player reads them ("SAL█HO"), with this answer.
Board board(const std::string& tilesUtf8, const std::string& answer = "HOLAS");

// `board` revealed with `clue` on the play page, as at the start of play. The puzzle
// file (with the board's answer) and the record files are put there unless the test did.
// Call it before the test's own keys are pressed: it types the start key itself.
void revealKnownBoard(ScriptedGame& g, const Board& board, const std::string& clue = "hello");
// The same on a game of the test's own, whose back end and files are these.
Play revealKnownBoard(Game& game, HeadlessBackend& backend, MemoryFileStore& files, const Board& board,
                      const std::string& clue = "hello");

// Plays the puzzle from here as the game does (the play loop, then the win) until
// the program ends, the next puzzle is asked for, or the script is used up.
void playFromHere(ScriptedGame& g);
// The same on a game of the test's own: the exit status when the program ended.
std::optional<int> playFromHere(Game& game, Play& play);

// Cells 1-6 of page 0 as character codes.
std::string tilesOnScreen(const TextScreen& screen);
// Cells 1-6 of page 0 as the player reads them ("SAL█HO").
std::string boardShown(const TextScreen& screen);

}  // namespace zorvana::testing
