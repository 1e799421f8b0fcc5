// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "console/cp437.h"
#include "support/golden_page.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// Page 0 the moment play begins, written out from the screen's layout. "?" stands for
// a tile (the scramble is random); they are checked against the word below.
const char* const kText = R"(

┌───────┐     ╔═════════╗
│ SCORE │     ║ █?????? ║
│RECORDS│     ╚═════════╝
└───────┘
              ■■■■■■■■■■■
              ■█████████■
 ╔═════╗      ■█╔═╦═╦═╗█■
 ║moves║      ■█║?║?║?║█■      ╔═════╗
 ╠═════╣      ■█╠═╬═╬═╣█■      ║TIMER║
 ║  999║      ■█║?║?║?║█■      ╠═════╣
 ╚═════╝      ■█╚═╩═╩═╝█■      ║     ║
 ╔═════╗      ■█████████■      ╚═════╝
 ║time-║      ■■■■■■■■■■■
 ╠═════╣
 ║59:59║         hello
 ╚═════╝
                ╔═════╗    F2  PEEK
                ║COUNT║
 F1  HELP       ╠═════╣    F4  FRAME ON
                ║    0║
 F9  TIME-OUT   ╚═════╝    F5  NOISE ON

 F10  RESET       Esc      F6  FRAME
      RECORDS     END          COLORS
)";

// Foreground colours as hex digits; G, I and O are the tile grid, the inner and the
// outer frame, each in one colour of its own drawn at random from 1 to 15.
const char* const kForeground = R"(
7777777777777777777777777777777777777777
33333333377777eeeeeeeeeee777777777777777
33333333377777ee5eeeeeeee777777777777777
33333333377777eeeeeeeeeee777777777777777
3333333337777777777777777777777777777777
77777777777777OOOOOOOOOOO777777777777777
77777777777777OIIIIIIIIIO777777777777777
72222222777777OIGGGGGGGIO777777777777777
72444442777777OIG2G2G2GIO777777666666677
72222222777777OIGGGGGGGIO777777611111677
72eeeee2777777OIG2G2G2GIO777777666666677
72222222777777OIGGGGGGGIO777777666666677
73333333777777OIIIIIIIIIO777777666666677
73111113777777OOOOOOOOOOO777777777777777
7333333377777777777777777777777777777777
73eeeee372222222222222222222227777777777
7333333377777777777777777777777777777777
7777777777777777111111177722221111177777
7777777777777777133333177777777777777777
2222111117777777111111177722224444444aaa
7777777777777777111114177777777777777777
2222111111111777111111177722224444444aaa
7777777777777777777777777777777777777777
2222244444477777722222777722221111117777
7777774444444777774447777777771111111777
)";

const char* const kBackground = R"(
0000000000000000000000000000000000000000
1111111110000000000000000000000000000000
1111111110000000055555500000000000000000
1111111110000000000000000000000000000000
1111111110000000000000000000000000000000
0000000000000000000000000000000000000000
0000000000000000000000000000000000000000
0000000000000000000000000000000000000000
0022222000000000000000000000000000000000
0000000000000000000000000000000066666000
0000000000000000000000000000000000000000
0000000000000000000000000000000000000000
0000000000000000000000000000000000000000
0033333000000000000000000000000000000000
0000000000000000000000000000000000000000
0000000000000000000000000000000000000000
0000000000000000000000000000000000000000
0000000000000000000000000011110000000000
0000000000000000011111000000000000000000
1111000000000000000000000044440000000000
0000000000000000000000000000000000000000
1111000000000000000000000044440000000000
0000000000000000000000000000000000000000
4444400000000000044444000011110000000000
0000000000000000000000000000000000000000
)";

TEST(PlayScreen, PageZeroWhenPlayBegins) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  g.run();  // the script ends at the first wait of the play loop
  ASSERT_TRUE(g.scriptEnded);
  const TextScreen& screen = g.screen();
  ASSERT_EQ(screen.width(), 40);
  ASSERT_EQ(screen.shownPage(), 0);

  const std::string tiles = cp437::toUtf8(tilesOnScreen(screen));
  std::string sortedTiles = tilesOnScreen(screen);
  std::string word = "HOLAS\xDB";
  std::sort(sortedTiles.begin(), sortedTiles.end());
  std::sort(word.begin(), word.end());
  EXPECT_EQ(sortedTiles, word) << "the tiles are the word's letters and the blank, scrambled";

  const std::map<char, int> layers = expectPage(screen, 0, {kText, kForeground, kBackground});
  for (const char layer : {'G', 'I', 'O'}) {
    ASSERT_EQ(layers.count(layer), 1U) << layer;
    EXPECT_GE(layers.at(layer), 1) << layer << ": never black";
    EXPECT_LE(layers.at(layer), 15) << layer << ": never blinking";
  }
  EXPECT_EQ(rowText(screen, 0, 3, 18, 23), tiles) << "the strip copies the board in reading order";

  // The hidden cursor stands right of the blank tile; the colours are green on black.
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_EQ(screen.cell(0, screen.cursorRow(), screen.cursorColumn() - 1).code, cp437::kFullBlock);
  EXPECT_EQ(screen.foreground(), 2);
  EXPECT_EQ(screen.background(), 0);
}

}  // namespace
}  // namespace zorvana::testing
