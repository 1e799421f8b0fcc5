#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// Page 0 the moment play begins, written out from the screen's layout. "?" stands for
// a tile (the scramble is random); they are checked against the word below.
const std::string kText[25] = {
    "                                        ",  // 1
    "┌───────┐     ╔═════════╗               ",  // 2
    "│ SCORE │     ║ █?????? ║               ",  // 3
    "│RECORDS│     ╚═════════╝               ",  // 4
    "└───────┘                               ",  // 5
    "              ■■■■■■■■■■■               ",  // 6
    "              ■█████████■               ",  // 7
    " ╔═════╗      ■█╔═╦═╦═╗█■               ",  // 8
    " ║moves║      ■█║?║?║?║█■      ╔═════╗  ",  // 9
    " ╠═════╣      ■█╠═╬═╬═╣█■      ║TIMER║  ",  // 10
    " ║  999║      ■█║?║?║?║█■      ╠═════╣  ",  // 11
    " ╚═════╝      ■█╚═╩═╩═╝█■      ║     ║  ",  // 12
    " ╔═════╗      ■█████████■      ╚═════╝  ",  // 13
    " ║time-║      ■■■■■■■■■■■               ",  // 14
    " ╠═════╣                                ",  // 15
    " ║59:59║         hello                  ",  // 16
    " ╚═════╝                                ",  // 17
    "                ╔═════╗    F2  PEEK     ",  // 18
    "                ║COUNT║                 ",  // 19
    " F1  HELP       ╠═════╣    F4  FRAME ON ",  // 20
    "                ║    0║                 ",  // 21
    " F9  TIME-OUT   ╚═════╝    F5  NOISE ON ",  // 22
    "                                        ",  // 23
    " F10  RESET       Esc      F6  FRAME    ",  // 24
    "      RECORDS     END          COLORS   ",  // 25
};

// Foreground colours as hex digits; G, I and O are the tile grid, the inner and the
// outer frame, each in one colour of its own drawn at random from 1 to 15.
const std::string kForeground[25] = {
    "7777777777777777777777777777777777777777",  // 1
    "33333333377777eeeeeeeeeee777777777777777",  // 2
    "33333333377777ee5eeeeeeee777777777777777",  // 3
    "33333333377777eeeeeeeeeee777777777777777",  // 4
    "3333333337777777777777777777777777777777",  // 5
    "77777777777777OOOOOOOOOOO777777777777777",  // 6
    "77777777777777OIIIIIIIIIO777777777777777",  // 7
    "72222222777777OIGGGGGGGIO777777777777777",  // 8
    "72444442777777OIG2G2G2GIO777777666666677",  // 9
    "72222222777777OIGGGGGGGIO777777611111677",  // 10
    "72eeeee2777777OIG2G2G2GIO777777666666677",  // 11
    "72222222777777OIGGGGGGGIO777777666666677",  // 12
    "73333333777777OIIIIIIIIIO777777666666677",  // 13
    "73111113777777OOOOOOOOOOO777777777777777",  // 14
    "7333333377777777777777777777777777777777",  // 15
    "73eeeee372222222222222222222227777777777",  // 16
    "7333333377777777777777777777777777777777",  // 17
    "7777777777777777111111177722221111177777",  // 18
    "7777777777777777133333177777777777777777",  // 19
    "2222111117777777111111177722224444444aaa",  // 20
    "7777777777777777111114177777777777777777",  // 21
    "2222111111111777111111177722224444444aaa",  // 22
    "7777777777777777777777777777777777777777",  // 23
    "2222244444477777722222777722221111117777",  // 24
    "7777774444444777774447777777771111111777",  // 25
};

const std::string kBackground[25] = {
    "0000000000000000000000000000000000000000",  // 1
    "1111111110000000000000000000000000000000",  // 2
    "1111111110000000055555500000000000000000",  // 3
    "1111111110000000000000000000000000000000",  // 4
    "1111111110000000000000000000000000000000",  // 5
    "0000000000000000000000000000000000000000",  // 6
    "0000000000000000000000000000000000000000",  // 7
    "0000000000000000000000000000000000000000",  // 8
    "0022222000000000000000000000000000000000",  // 9
    "0000000000000000000000000000000066666000",  // 10
    "0000000000000000000000000000000000000000",  // 11
    "0000000000000000000000000000000000000000",  // 12
    "0000000000000000000000000000000000000000",  // 13
    "0033333000000000000000000000000000000000",  // 14
    "0000000000000000000000000000000000000000",  // 15
    "0000000000000000000000000000000000000000",  // 16
    "0000000000000000000000000000000000000000",  // 17
    "0000000000000000000000000011110000000000",  // 18
    "0000000000000000011111000000000000000000",  // 19
    "1111000000000000000000000044440000000000",  // 20
    "0000000000000000000000000000000000000000",  // 21
    "1111000000000000000000000044440000000000",  // 22
    "0000000000000000000000000000000000000000",  // 23
    "4444400000000000044444000011110000000000",  // 24
    "0000000000000000000000000000000000000000",  // 25
};

// The six tile cells in reading order, each as UTF-8.
std::vector<std::string> tilesOf(const TextScreen& screen) {
  std::vector<std::string> tiles;
  for (const int row : {9, 11})
    for (const int column : {18, 20, 22}) tiles.push_back(rowText(screen, 0, row, column, column));
  return tiles;
}

// A fixture row with the tiles in place of its "?" marks, in reading order: the
// strip of row 3 holds all six, row 9 the first three, row 11 the last three.
std::string withTiles(int rowNumber, const std::string& fixture, const std::vector<std::string>& tiles) {
  std::string row;
  std::size_t next = rowNumber == 11 ? 3 : 0;
  for (const char c : fixture) {
    if (c == '?') {
      row += tiles[next++ % tiles.size()];
    } else {
      row += c;
    }
  }
  return row;
}

TEST(PlayScreen, PageZeroWhenPlayBegins) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  g.run();  // the script ends at the first wait of the play loop
  ASSERT_TRUE(g.scriptEnded);
  const TextScreen& screen = g.screen();
  ASSERT_EQ(screen.width(), 40);
  ASSERT_EQ(screen.shownPage(), 0);

  const std::vector<std::string> tiles = tilesOf(screen);
  std::vector<std::string> sortedTiles = tiles;
  std::vector<std::string> word{"H", "O", "L", "A", "S", "█"};
  std::sort(sortedTiles.begin(), sortedTiles.end());
  std::sort(word.begin(), word.end());
  EXPECT_EQ(sortedTiles, word) << "the tiles are the word's letters and the blank, scrambled";

  std::map<char, std::set<char>> layerColours;
  for (int row = 1; row <= 25; ++row) {
    const auto r = static_cast<std::size_t>(row - 1);
    EXPECT_EQ(rowText(screen, 0, row), withTiles(row, kText[r], tiles)) << "row " << row;

    const std::string foreground = foregroundRow(screen, 0, row);
    std::string expectedForeground = kForeground[r];
    for (std::size_t i = 0; i < expectedForeground.size() && i < foreground.size(); ++i) {
      const char layer = expectedForeground[i];
      if (layer == 'G' || layer == 'I' || layer == 'O') {
        layerColours[layer].insert(foreground[i]);
        expectedForeground[i] = foreground[i];
      }
    }
    EXPECT_EQ(foreground, expectedForeground) << "foreground of row " << row;
    EXPECT_EQ(backgroundRow(screen, 0, row), kBackground[r]) << "background of row " << row;
  }
  for (const char layer : {'G', 'I', 'O'}) {
    ASSERT_EQ(layerColours[layer].size(), 1U) << layer << " is drawn in one colour";
    EXPECT_NE(std::string("123456789abcdef").find(*layerColours[layer].begin()), std::string::npos)
        << layer << ": never black, never blinking";
  }

  // The hidden cursor stands right of the blank tile; the colours are green on black.
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_EQ(screen.cell(0, screen.cursorRow(), screen.cursorColumn() - 1).code, cp437::kFullBlock);
  EXPECT_EQ(screen.foreground(), 2);
  EXPECT_EQ(screen.background(), 0);
}

}  // namespace
}  // namespace zorvana::testing
