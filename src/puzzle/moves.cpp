#include "puzzle/moves.h"

#include <limits>
#include <string>

#include "clock/game_clock.h"
#include "game/saved_cursor.h"
#include "puzzle/board.h"
#include "records/win_sequence.h"

namespace zorvana {
namespace {

// The cursor stands one column right of the blank, so it is on row 9 or 11 and in
// column 19, 21 or 23; a tile can only come from inside the box.
constexpr int kMiddleRow = 10;
constexpr int kLeftmostMoverColumn = 20;
constexpr int kRightmostMoverColumn = 22;

struct Source {
  bool inBox = false;
  int row = 0;
  int column = 0;
};

// Where the tile that would slide into the blank comes from; the cursor is at (y, x).
Source sourceOfTile(Direction direction, int y, int x) {
  switch (direction) {
    case Direction::Down:  // the tile above the blank
      return {y >= kMiddleRow, y - 2, x - 1};
    case Direction::Up:  // the tile below
      return {y <= kMiddleRow, y + 2, x - 1};
    case Direction::Right:  // the tile on the left
      return {x >= kLeftmostMoverColumn, y, x - 3};
    case Direction::Left:  // the tile on the right
      return {x <= kRightmostMoverColumn, y, x + 1};
  }
  return {};
}

std::string codeText(int code) {
  return std::string(1, static_cast<char>(code));
}

}  // namespace

MoveResult slideTile(Game& game, Direction direction) {
  Console& c = game.console;
  GameState& s = game.state;
  saveCursor(game);
  refreshClock(game);
  c.setColors(2, 0);
  restoreCursor(game);
  const int y = s.blankRow;
  const int x = s.blankColumn;
  const Source source = sourceOfTile(direction, y, x);
  if (!source.inBox) {
    c.playTone(2500, 3);
    return MoveResult::Refused;
  }
  const int tile = c.readCell(source.row, source.column);
  const int blank = c.readCell(y, x - 1);
  c.moveCursor(y, x - 1);
  c.writeText(codeText(tile));
  c.moveCursor(source.row, source.column);
  c.writeText(codeText(blank));
  return MoveResult::Moved;
}

void countMove(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  // The count is the player's score; past the largest count it stays there rather than
  // turning negative and beating every record.
  if (s.movesMade < std::numeric_limits<std::int16_t>::max()) ++s.movesMade;
  c.setColors(4, 0);
  saveCursor(game);
  c.moveCursor(21, 19);
  c.writeNumber(s.movesMade, 4);
  restoreCursor(game);
  c.setColors(2, 0);
}

void showBoardStrip(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  s.stripRow = static_cast<std::int16_t>(c.cursorRow());
  s.stripColumn = static_cast<std::int16_t>(c.cursorColumn());
  c.setColors(5, 0);
  c.moveCursor(3, 17);
  c.writeText(codeText(kBlankTile));
  c.setColors(14, 5);
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const int tile = c.readCell(kTileCells[cell].row, kTileCells[cell].column);
    c.moveCursor(3, 17 + cell);
    c.writeLine(codeText(tile));
  }
  c.moveCursor(s.stripRow, s.stripColumn);
  c.setColors(2, 0);
}

void checkSolved(Game& game) {
  Console& c = game.console;
  const GameState& s = game.state;
  // Codes only: with a repeated letter either copy may stand in either place.
  for (int cell = 1; cell <= kTileCount; ++cell) {
    if (c.readCell(kTileCells[cell].row, kTileCells[cell].column) != s.answerCodes[cell]) return;
  }
  runWinSequence(game);
}

}  // namespace zorvana
