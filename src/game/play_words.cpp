// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/play_words.h"

#include "console/cp437.h"
#include "puzzle/board_words.h"

namespace zorvana {
namespace {

// Builds the sentences for a player who hears the game, purely from the arguments, so nothing here
// keeps state or touches the console. Boards, tiles and clues get their wording from the
// board_words helpers, and countWords is shared so that a move and a return to the box give the
// count in one form.
std::string countWords(std::int16_t score) {
  return "count " + std::to_string(score);
}

}  // namespace

std::string startWords(const Board& board, const std::string& clue) {
  return "the box: " + boxWords(board) + "; clue: " + clueWords(clue);
}

std::string backToBoxWords(const Board& board, const std::string& clue, std::int16_t score) {
  return "back to the box: " + boxWords(board) + "; clue: " + clueWords(clue) + "; " + countWords(score);
}

std::string moveWords(const Board& board, int cell, Direction direction, std::int16_t score) {
  std::string words =
      tileWord(board.tile(cell)) + " moved " + directionWord(direction) + "; " + countWords(score);
  // The board must already hold the move, since solved() is asked of the result. Only the first
  // kTileCount - 1 characters of the answer are spelled, converted from CP437 to UTF-8.
  if (board.solved()) words += "; solved: " + cp437::toUtf8(board.answer().substr(0, kTileCount - 1));
  return words;
}

std::string refusedMoveWords(Direction direction) {
  return "no tile can move " + directionWord(direction);
}

std::string refusedTapWords(const Board& board, int cell) {
  // Tested first, so that the blank is never described as a tile.
  if (cell == board.blankCell()) return "that is the blank";
  return tileWord(board.tile(cell)) + " is not beside the blank";
}

std::string timeOutWords(const std::string& clockText) {
  return "time-out at " + clockText + "; type a key to go on";
}

std::string timeOutOverWords(const std::string& clockText) {
  return "time-out over; the clock runs on from " + clockText;
}

std::string switchWords(const std::string& what, Switch state) {
  return what + (state == Switch::On ? " on" : " off");
}

std::string recordsResetWords(const Records& records) {
  return "records reset: fewest moves " + std::to_string(records.moves()) + ", fastest time " +
         cp437::toUtf8(records.speedField());
}

}  // namespace zorvana
