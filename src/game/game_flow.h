#pragma once
// The spine of the game: start-up, the cycle of puzzles and the ways the program ends.
#include "game/game.h"

namespace zorvana {

// Runs a whole game on the console; returns the program's exit status.
// A StartupError or a FileFailure before the error handler is in force is thrown on.
int runGame(Console& console);
// The same on a game that the caller keeps, so that its state can be read afterwards.
int runGame(Game& game);

void startGame(Game& game);
// Puzzle after puzzle, each turn starting from the top: it never nests.
[[noreturn]] void runPuzzleCycle(Game& game);
void preparePuzzle(Game& game);
void waitForStartKey(Game& game);

// Closes the three files, through the error handler.
void closeGameFiles(Game& game);
// Closes what it can and ends the program.
[[noreturn]] void endProgram(Game& game, int exitStatus);

}  // namespace zorvana
