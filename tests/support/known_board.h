#pragma once
// A puzzle in play on a board the test chooses, without the random scramble: the
// page as the reveal leaves it, then the real play loop run on a script of keys.
#include <optional>
#include <string>

#include "support/scripted_game.h"

namespace zorvana::testing {

// 40 columns, the answer and the tiles of cells 1-6 (the blank is character 219),
// revealed with the clue and copied to the strip, as at the start of play. The
// scripted game also opens its three files first (put there unless the test did).
Play revealKnownBoard(Game& game, const std::string& answer, const std::string& tiles,
                      const std::string& clue = "hello");
void revealKnownBoard(ScriptedGame& g, const std::string& answer, const std::string& tiles,
                      const std::string& clue = "hello");

// Plays the puzzle from here as the game does (the play loop, then the win) until
// the program ends, the next puzzle is asked for, or the script is used up.
void playFromHere(ScriptedGame& g);
// The same on a game of the test's own: the exit status when the program ended.
std::optional<int> playFromHere(Game& game, Play& play);

// A board from its tiles as the player reads them ("SAL█HO"), with this answer.
Board board(const std::string& tilesUtf8, const std::string& answer = "HOLAS");

// Cells 1-6 of page 0 as character codes.
std::string tilesOnScreen(const TextScreen& screen);

}  // namespace zorvana::testing
