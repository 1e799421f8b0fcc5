#include "puzzle/board.h"

#include <cmath>
#include <string>

namespace zorvana {
namespace {

// The time each pass of the scramble stays on screen, so that the colours can be seen.
constexpr double kScramblePassDelay_s = 0.030;

// Neighbours of each cell, in ascending order; the walk picks among them by position.
struct Neighbours {
  int count = 0;
  std::array<int, 3> cells{};
};
constexpr std::array<Neighbours, kTileCount + 1> kNeighbours{{
    {0, {}},
    {2, {2, 4}},
    {3, {1, 3, 5}},
    {2, {2, 6}},
    {2, {1, 5}},
    {3, {2, 4, 6}},
    {2, {3, 5}},
}};

// Corners first, then the middles: the order in which the walk looks for the blank.
constexpr std::array<int, kTileCount> kBlankSearchOrder{1, 3, 4, 6, 2, 5};

// A whole number from 1 to n, drawn right after a reseed from the clock.
int drawFromOneTo(Console& c, int n) {
  c.seedRandom(c.secondsSinceMidnight());
  return static_cast<int>(std::floor(c.randomFraction() * n)) + 1;
}

void setPassColors(Console& c, const GameState& s) {
  if (s.scramblePhase >= 1 && s.scramblePhase <= 5) c.setColors(2, 2);
  if (s.scramblePhase == 10) c.setColors(3, 3);
  if (s.scramblePhase == 15) c.setColors(4, 4);
  if (s.scramblePhase == 20) c.setColors(5, 5);
  if (s.scrambleStep > 50) c.setColors(2, 0);
  if (s.scrambleStep > 68) c.setColors(0, 0);
}

void drawScrambleTiles(Console& c, const GameState& s) {
  for (int cell = 1; cell <= kTileCount; ++cell) {
    c.moveCursor(kTileCells[cell].row, kTileCells[cell].column);
    c.writeLine(s.scrambleTiles[cell]);
  }
}

int findBlankCell(const Console& c) {
  for (const int cell : kBlankSearchOrder) {
    if (c.readCell(kTileCells[cell].row, kTileCells[cell].column) == kBlankTile) return cell;
  }
  return 0;  // not reached: cell 6 of the solved board is the blank, and moves keep one
}

// One random walk of the blank from the solved board, drawn pass by pass.
void walkBlank(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  s.scramblePhase = 0;
  s.scrambleLength = drawFromOneTo(c, 2) == 1 ? 73 : 74;
  s.boxTop = 8;
  s.boxLeft = 17;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    s.scrambleTiles[cell] = s.wordField.substr(static_cast<std::size_t>(cell - 1), 1);
  }
  for (;;) {
    ++s.scramblePhase;
    if (s.scramblePhase > 25) s.scramblePhase = 1;
    setPassColors(c, s);
    drawScrambleTiles(c, s);
    c.pace(kScramblePassDelay_s);
    ++s.scrambleStep;
    if (s.scrambleStep == s.scrambleLength) {
      s.scrambledWord.clear();
      for (int cell = 1; cell <= kTileCount; ++cell) s.scrambledWord += s.scrambleTiles[cell];
      s.scrambleStep = 0;
      return;
    }
    const int blank = findBlankCell(c);
    const Neighbours& next = kNeighbours[blank];
    const int r = drawFromOneTo(c, next.count);
    std::swap(s.scrambleTiles[blank], s.scrambleTiles[next.cells[r - 1]]);
  }
}

}  // namespace

void scrambleBoard(Game& game) {
  GameState& s = game.state;
  // A board that opens with the answer's first two letters gives too much away. An
  // answer that opens with a blank block is no word (a damaged puzzle file), and for
  // some such answers no scramble can pass that test: it would scramble for ever.
  const bool opensWithABlock = static_cast<unsigned char>(s.wordField[0]) == kBlankTile ||
                               static_cast<unsigned char>(s.wordField[1]) == kBlankTile;
  do {
    walkBlank(game);
  } while (!opensWithABlock && s.scrambledWord.compare(0, 2, s.wordField, 0, 2) == 0);
}

void revealBoard(Game& game) {
  Console& c = game.console;
  GameState& s = game.state;
  c.setColors(2, 0);
  for (int cell = 1; cell <= kTileCount; ++cell) {
    c.moveCursor(kTileCells[cell].row, kTileCells[cell].column);
    c.writeLine(s.scrambledWord.substr(static_cast<std::size_t>(cell - 1), 1));
  }
  for (int i = 1; i <= kTileCount; ++i) {
    s.answerLetters[i] = s.wordField.substr(static_cast<std::size_t>(i - 1), 1);
    s.answerCodes[i] = static_cast<unsigned char>(s.wordField[static_cast<std::size_t>(i - 1)]);
  }
  while (!s.clueField.empty() && s.clueField.back() == ' ') s.clueField.pop_back();
  // Centred on column 20, the middle of the box; a half column goes to the even side.
  s.clueColumn =
      static_cast<std::int16_t>(std::nearbyint((41.0 - static_cast<double>(s.clueField.size())) / 2.0));
  c.moveCursor(16, 10);
  c.writeLine(std::string(21, ' '));
  c.moveCursor(16, s.clueColumn);
  c.writeLine(s.clueField);
  c.playTone(5000, 4);
  // Rewriting the blank leaves the cursor just right of it, where the moves look for it.
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const TileCell& at = kTileCells[cell];
    if (c.readCell(at.row, at.column) == kBlankTile) {
      c.moveCursor(at.row, at.column);
      c.writeText(std::string(1, static_cast<char>(kBlankTile)));
    }
  }
}

}  // namespace zorvana
