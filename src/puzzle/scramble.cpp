// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/scramble.h"

#include <array>
#include <cmath>

#include "puzzle/board.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// The time each pass of the scramble stays on screen, so that the colours can be seen.
constexpr double kScramblePassDelay_s = 0.030;
constexpr int kPhases = 25;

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

// The tiles flicker green, cyan, red and magenta through the phases, then settle
// green on black and at last go dark.
void setPassColors(Console& c, int phase, int step) {
  if (phase >= 1 && phase <= 5) c.setColors(color::kGreen, color::kGreen);
  if (phase == 10) c.setColors(color::kCyan, color::kCyan);
  if (phase == 15) c.setColors(color::kRed, color::kRed);
  if (phase == 20) c.setColors(color::kMagenta, color::kMagenta);
  if (step > 50) c.setColors(color::kGreen, color::kBlack);
  if (step > 68) c.setColors(color::kBlack, color::kBlack);
}

// Each tile ends its line, so the cursor never stands beside a tile: it marks the
// blank only once the board is in play.
void drawPass(Console& c, const std::string& tiles) {
  for (int cell = 1; cell <= kTileCount; ++cell) {
    c.moveCursor(layout::kTileCells[static_cast<std::size_t>(cell)].row,
                 layout::kTileCells[static_cast<std::size_t>(cell)].column);
    c.writeLine(tiles.substr(static_cast<std::size_t>(cell - 1), 1));
  }
}

int findBlankCell(const std::string& tiles) {
  for (const int cell : kBlankSearchOrder) {
    if (static_cast<std::uint8_t>(tiles[static_cast<std::size_t>(cell - 1)]) == kBlankTile) return cell;
  }
  return 0;  // not reached: cell 6 of the solved board is the blank, and the walk keeps one
}

// One random walk of the blank from the solved board, drawn pass by pass.
std::string walkBlank(Console& c, const std::string& answer) {
  const int length = drawFromOneTo(c, 2) == 1 ? 73 : 74;
  std::string tiles = answer;
  int phase = 0;
  for (int step = 0;; ++step) {
    if (++phase > kPhases) phase = 1;
    setPassColors(c, phase, step);
    drawPass(c, tiles);
    c.pace(kScramblePassDelay_s);
    if (step + 1 == length) return tiles;
    const int blank = findBlankCell(tiles);
    const Neighbours& next = kNeighbours[static_cast<std::size_t>(blank)];
    const int r = drawFromOneTo(c, next.count);
    std::swap(tiles[static_cast<std::size_t>(blank - 1)],
              tiles[static_cast<std::size_t>(next.cells[static_cast<std::size_t>(r - 1)] - 1)]);
  }
}

}  // namespace

std::string scrambleBoard(Console& c, const std::string& answer) {
  // A board that opens with the answer's first two letters gives too much away. An
  // answer that opens with a blank block is no word (a damaged puzzle file), and for
  // some such answers no scramble can pass that test: it would scramble for ever.
  const bool opensWithABlock = static_cast<std::uint8_t>(answer[0]) == kBlankTile ||
                               static_cast<std::uint8_t>(answer[1]) == kBlankTile;
  std::string tiles;
  do {
    tiles = walkBlank(c, answer);
  } while (!opensWithABlock && tiles.compare(0, 2, answer, 0, 2) == 0);
  return tiles;
}

}  // namespace zorvana
