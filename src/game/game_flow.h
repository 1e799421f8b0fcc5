// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The spine of the game: start-up, the cycle of puzzles and the ways the program ends.
#include "game/game.h"
#include "game/puzzle_start.h"

namespace zorvana {

// Runs a whole game on the console; returns the program's exit status.
// A StartupError or a FileFailure before the error handler is in force is thrown on.
int runGame(Console& console);
// The same on a game that the caller keeps, so that it can be looked at afterwards.
int runGame(Game& game);

// Opens the files and shows the title screen until Esc.
void startGame(Game& game);
// Puzzle after puzzle until the player quits.
void runPuzzleCycle(Game& game);

enum class PuzzleEnd { Quit, NextPuzzle };
// The play of one puzzle from its reveal: the play loop, then the win sequence when
// it is solved. Quitting closes the files.
PuzzleEnd playPuzzle(Game& game, Play& inPlay);

// Closes the three files, through the error handler.
void closeGameFiles(Game& game);
// Closes what it can, with no error handler: the game is ending.
void closeFilesQuietly(Game& game);
// Closes what it can and ends the program.
[[noreturn]] void endProgram(Game& game, int exitStatus);

}  // namespace zorvana
