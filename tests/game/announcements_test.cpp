// SPDX-License-Identifier: GPL-2.0-or-later
// What a player who cannot see the screen is told, in order: the words a screen
// reader is given, from the title to the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/board_solver.h"
#include "support/known_board.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

using Words = std::vector<std::string>;

// The board as the screen shows it ("OES█BS"), read out row by row.
std::string boxReadOut(const std::string& shownUtf8) {
  const std::string codes = cp437::fromUtf8(shownUtf8);
  std::string words;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) words += i == 3 ? " / " : " ";
    words += static_cast<std::uint8_t>(codes[i]) == cp437::kFullBlock ? "blank"
                                                                      : cp437::toUtf8(codes.substr(i, 1));
  }
  return words;
}

TEST(Announcements, EveryKeyOfAPuzzleIsToldInOrderFromTheClueToTheWin) {
  const std::string win =
      "You hold two records: the least number of moves, 29 moves, and the fastest time ever, 00:05. "
      "Congratulations! Enter plays again, Esc quits.";
  ScriptedGame g;
  revealKnownBoard(g, board("BES█OS", "BESOS"), "kisses");
  g.backend
      .press(Key::Down, 1.0)  // B, above the blank, comes down
      .press(Key::Down)       // nothing above the blank now
      .press(Key::F2)
      .press(Key::F1)
      .press(Key::F1)
      .press(Key::F1)
      .press(Key::F1)
      .press(Key::F1)  // a sixth letter: there is none
      .press(Key::F2)
      .press(Key::F1)  // the help's two pages, then back
      .press(Key::F1)
      .press(Key::F1)
      .press(Key::F4)
      .press(Key::F5, 0.5)  // after the switch tone: keys typed under it are dropped
      .press(Key::F6)
      .press(Key::F9, 2.0)
      .press(Key::F9, 10.0)  // a second F9 ends the pause, and is refused
      .press(Key::F9, 1.0)
      .press(Key::Up, 30.0)  // the key that ends the pause is a move
      .press(Key::F10)
      .press(Key::Left)
      .press(Key::Left, 1.0)
      .press(Key::Esc);
  playFromHere(g);
  ASSERT_TRUE(g.ended());
  const Words expected = {
      "scrambling word",
      "type F7 to start",
      "the box: B E S / blank O S; clue: kisses",
      "B moved down; count 1",
      "no tile can move down",
      "peek: letter 1 is B; count 6; F1 shows the next letter, F2 goes back",
      "letter 2 is E; count 11",
      "letter 3 is S; count 16",
      "letter 4 is O; count 21",
      "letter 5 is S; count 26",
      "all five letters are shown",
      "back to the box: blank E S / B O S; clue: kisses; count 26",
      "help, page 1 of 2; F1 for the next page",
      "help, page 2 of 2; F1 goes back to the game",
      "back to the box: blank E S / B O S; clue: kisses; count 26",
      "frame flash off",
      "celebration noise off",
      "new frame colours",
      "time-out at 00:03; type a key to go on",
      "time-out over; the clock runs on from 00:03",
      "time-out at 00:04; type a key to go on",
      "time-out over; the clock runs on from 00:04",
      "B moved up; count 27",
      "records reset: fewest moves 999, fastest time 59:59",
      "O moved left; count 28",
      "S moved left; count 29; solved: BESOS",
      win,
  };
  EXPECT_EQ(g.backend.announcements(), expected);
  // The screens whose keys a page names: each change once, as the player sees it.
  using enum ScreenInView;
  const std::vector<ScreenInView> screens = {Play,          StartPrompt,    Play, Peek, Play,
                                             HelpFirstPage, HelpSecondPage, Play, Win};
  EXPECT_EQ(g.backend.screensInView(), screens);
}

TEST(Announcements, AWholeGameTellsTheTitleThePromptTheBoxShownEachMoveAndTheWin) {
  const GameScript script = [](ScriptedGame& g) {
    g.withPuzzles({{cp437::fromUtf8("NIÑOS"), "children"}}).withRecords(5, "00:01");
    g.startFirstPuzzle();
  };
  ScriptedGame probe;
  script(probe);
  probe.run();
  const std::string startBoard = boardShown(probe.screen());
  const std::vector<Key> solution = solvingKeys(probe.screen(), probe.answer());
  ASSERT_FALSE(solution.empty());

  ScriptedGame g;
  script(g);
  for (const Key key : solution) g.backend.press(key, 1.0);
  g.backend.press(Key::Esc);
  g.run();
  ASSERT_TRUE(g.ended());

  const Words& told = g.backend.announcements();
  ASSERT_EQ(told.size(), 4 + solution.size() + 1);
  EXPECT_EQ(told[0], "Zorvana Letter Box, Quandor Set #10 (Spanish/English): type the Esc key to begin");
  EXPECT_EQ(told[1], "scrambling word");
  EXPECT_EQ(told[2], "type F7 to start");
  EXPECT_EQ(told[3], "the box: " + boxReadOut(startBoard) + "; clue: children");
  for (std::size_t move = 1; move <= solution.size(); ++move) {
    const std::string count = "; count " + std::to_string(move);
    const std::string& words = told[3 + move];
    EXPECT_NE(words.find(" moved "), std::string::npos) << words;
    EXPECT_NE(words.find(count), std::string::npos) << words;
  }
  EXPECT_TRUE(told[3 + solution.size()].ends_with("; solved: NIÑOS")) << told[3 + solution.size()];
  EXPECT_TRUE(
      told.back().starts_with("Well done! That took you " + std::to_string(solution.size()) + " moves;"))
      << told.back();
}

}  // namespace
}  // namespace zorvana::testing
