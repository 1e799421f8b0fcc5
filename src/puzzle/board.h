#pragma once
// The tile board: the animated scramble and the reveal of the tiles and the clue.
// The board lives only on page 0: each tile is the character of one screen cell.
#include <array>
#include <cstdint>

#include "console/cp437.h"
#include "game/game.h"

namespace zorvana {

struct TileCell {
  int row = 0;
  int column = 0;
};

inline constexpr int kTileCount = 6;
inline constexpr std::uint8_t kBlankTile = cp437::kFullBlock;

// Cells 1-6 in reading order (entry 0 unused): two rows of three, with the box's
// inner frame between neighbours.
inline constexpr std::array<TileCell, kTileCount + 1> kTileCells{{
    {0, 0},
    {9, 18},
    {9, 20},
    {9, 22},
    {11, 18},
    {11, 20},
    {11, 22},
}};

void scrambleBoard(Game& game);
void revealBoard(Game& game);

}  // namespace zorvana
