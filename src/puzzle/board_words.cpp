// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/board_words.h"

#include "console/cp437.h"

namespace zorvana {

std::string tileWord(std::uint8_t code) {
  if (code == kBlankTile) return "blank";
  // A damaged puzzle file may hold a blank space as a tile, which no one would hear.
  if (code == ' ') return "space";
  return cp437::toUtf8(std::string(1, static_cast<char>(code)));
}

std::string boxWords(const Board& board) {
  std::string words;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    // Two rows of three.
    if (cell > 1) words += cell == kTileCount / 2 + 1 ? " / " : " ";
    words += tileWord(board.tile(cell));
  }
  return words;
}

std::string directionWord(Direction direction) {
  switch (direction) {
    case Direction::Down:
      return "down";
    case Direction::Up:
      return "up";
    case Direction::Right:
      return "right";
    case Direction::Left:
      return "left";
  }
  return {};
}

std::string clueWords(const std::string& clue) {
  std::string codes = clue;
  while (!codes.empty() && codes.back() == ' ') codes.pop_back();
  return cp437::toUtf8(codes);
}

}  // namespace zorvana
