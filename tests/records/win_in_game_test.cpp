// SPDX-License-Identifier: GPL-2.0-or-later
// Whole games on the headless back end: a scrambled puzzle solved with arrow keys,
// the win screen, and what the next puzzle or the next run shows of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/outside_end.h"
#include "game/game.h"
#include "records/records.h"
#include "support/board_solver.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

using Bytes = MemoryFileStore::Bytes;

// Plays whole games from a scrambled board to a win and checks the records, the screens and the
// files afterwards. A GameScript sets up puzzles and record files and presses the first keys;
// keysToSolveAfter() takes that script and returns the keys that solve the board it leads to. The
// test then applies the same script to a fresh ScriptedGame, adds the solving keys and calls
// run(). Both games must get the same script, since another key before the solve could give
// another board.
void pressAll(ScriptedGame& g, const std::vector<Key>& keys) {
  for (const auto& key : keys) g.backend.press(key);
}

GameScript twoPuzzles(const GameScript& records) {
  // The records script is captured by value because the returned function is called after the
  // parameter is gone. It runs before the first puzzle starts, so the files are in place when the
  // game opens them.
  return [records](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}, {"GATOS", "cats"}});
    records(g);
    g.startFirstPuzzle();
  };
}

const GameScript kAfterReset = [](ScriptedGame& g) { g.withRecords(); };

TEST(WinInGame, EnterStartsTheNextPuzzleWithTheNewRecordsAndTheOptionsKept) {
  // The keys before the solve are part of the script that scrambles the board.
  const GameScript celebrationOff = [](ScriptedGame& g) {
    twoPuzzles(kAfterReset)(g);
    // F5 drops what is typed while its tone waits for the one before: a pause after it.
    g.backend.press(Key::F5).wait(1.0);
  };
  // An empty list would mean a board that needs no move, and the checks on the count would then
  // prove nothing.
  const std::vector<Key> solve = keysToSolveAfter(celebrationOff);
  ASSERT_FALSE(solve.empty());
  const GameScript next = [&](ScriptedGame& g) {
    celebrationOff(g);
    pressAll(g, solve);
    g.backend.press(Key::Enter).press(Key::F7).press(Key::F1);
  };

  ScriptedGame g;
  next(g);
  bool inPlay = false;
  bool titleAgain = false;
  // Play has 40 columns and the title screen 80. Width 80 counts only after 40 has been seen,
  // because the title at the start of the run is expected.
  g.backend.onPresent = [&](const TextScreen& screen) {
    if (screen.width() == 40) inPlay = true;
    if (inPlay && screen.width() == 80) titleAgain = true;
  };
  g.run();
  ASSERT_TRUE(g.scriptEnded) << "waiting in the second puzzle";
  EXPECT_FALSE(titleAgain) << "the title screen is shown once a run";
  EXPECT_EQ(g.answer(), "GATOS");
  EXPECT_EQ(g.screen().shownPage(), 1) << "F1 in the next puzzle shows the help";
  EXPECT_EQ(rowText(g.screen(), 1, 1), "     With the arrow keys on the Num Key ");
  EXPECT_EQ(rowText(g.screen(), 2, 22, 1, 24), "Type the F1 key to begin");

  // The second puzzle starts afresh: no move, no letter peeked, the clock not yet started.
  EXPECT_EQ(shownCount(g.screen()), 0);
  for (const int column : {18, 20, 22}) EXPECT_EQ(rowText(g.screen(), 7, 9, column, column), " ") << column;
  EXPECT_EQ(shownClock(g.screen()), "     ");
  EXPECT_EQ(beepCount(g.backend.tones()), 1) << "the win with the celebration off";
  EXPECT_EQ(rowText(g.screen(), 0, 22, 38, 40), "OFF");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 22).substr(37, 3), "ccc");

  const auto moves = static_cast<std::int16_t>(solve.size());
  const std::string solvedAt = rowText(g.screen(), 0, 16, 3, 7);
  EXPECT_EQ(solvedAt.substr(0, 4), "00:0") << "a solve of a few seconds";
  // Each solving key counts as one move. The high byte is given as zero, so this holds for solves
  // of fewer than 256 moves.
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{static_cast<std::uint8_t>(moves), 0x00, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), solvedAt);
  std::string shownMoves = std::to_string(moves);
  // Right-aligns the count in five columns: "37" gets three blanks in front. A text longer than
  // five characters would make the unsigned subtraction wrap around.
  shownMoves.insert(0, 5 - shownMoves.size(), ' ');
  EXPECT_EQ(rowText(g.screen(), 0, 11, 3, 7), shownMoves);
  EXPECT_EQ(rowText(g.screen(), 0, 16, 3, 7), solvedAt);
}

TEST(WinInGame, WithBothRecordFilesMissingNoWinSetsARecord) {
  // The records script does nothing, so the game starts without either file and creates both
  // empty.
  const GameScript first = twoPuzzles([](ScriptedGame&) {});
  const std::vector<Key> solve = keysToSolveAfter(first);
  ScriptedGame g;
  first(g);
  pressAll(g, solve);
  g.backend.press(Key::Enter).press(Key::F7);
  g.run();
  ASSERT_TRUE(g.scriptEnded);
  EXPECT_TRUE(g.files.bytes(kMovesRecordFileName).empty());
  EXPECT_TRUE(g.files.bytes(kSpeedRecordFileName).empty());
  EXPECT_EQ(rowText(g.screen(), 0, 11, 3, 7), "    0");
  for (int column = 3; column <= 7; ++column) {
    // The time field is five zero bytes, so the character codes are compared here and not the
    // text, in which they could pass for blanks.
    EXPECT_EQ(g.screen().cell(0, 16, column).code, 0) << "the stored bytes, shown as blanks";
  }
}

TEST(WinInGame, TheRecordsOfOneRunAreShownAtTheStartOfTheNext) {
  const GameScript first = twoPuzzles(kAfterReset);
  const std::vector<Key> solve = keysToSolveAfter(first);
  ScriptedGame g;
  first(g);
  pressAll(g, solve);
  g.backend.press(Key::Esc);
  g.run();
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(*g.exitStatus, 0);
  // Leaving with Esc must close the record files as well as end the run with status 0.
  EXPECT_EQ(g.files.openCount(), 0);
  const std::string solvedAt = g.files.text(kSpeedRecordFileName);

  ScriptedGame nextRun;
  nextRun.withPuzzles({{"HOLAS", "hello"}});
  nextRun.files.put(kMovesRecordFileName, g.files.bytes(kMovesRecordFileName));
  nextRun.files.put(kSpeedRecordFileName, solvedAt);
  nextRun.startFirstPuzzle();
  nextRun.run();
  std::string shownMoves = std::to_string(solve.size());
  shownMoves.insert(0, 5 - shownMoves.size(), ' ');
  EXPECT_EQ(rowText(nextRun.screen(), 0, 11, 3, 7), shownMoves);
  EXPECT_EQ(rowText(nextRun.screen(), 0, 16, 3, 7), solvedAt);
}

// What a terminal throws when a signal or a closed terminal ends the program.
struct EndedFromOutside : OutsideEnd {
  EndedFromOutside() : OutsideEnd("ended from outside") {}
};

TEST(WinInGame, AWinEndedFromOutsideStillWritesTheRecordsItBeat) {
  const GameScript first = twoPuzzles(kAfterReset);
  const std::vector<Key> solve = keysToSolveAfter(first);
  ASSERT_FALSE(solve.empty());
  struct Moment {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing and get the game
    // as their argument.
    bool (*reached)(ScriptedGame&);
  };
  const Moment moments[] = {
      {"during the celebration",
       [](ScriptedGame& g) {
         const auto& tones = g.backend.tones();
         return std::any_of(tones.begin(), tones.end(), [](const Tone& t) { return t.frequency_hz == 700; });
       }},  // the second sweep has begun
      {"on the win screen",
       [](ScriptedGame& g) { return rowText(g.screen(), 0, 22, 14, 24) == "Esc to QUIT"; }},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    ScriptedGame g;
    first(g);
    pressAll(g, solve);
    g.backend.onPresent = [&](const TextScreen&) {
      // Thrown from inside the game's own drawing, at the first frame where the moment is reached,
      // so the exception passes up through whatever the game is doing then.
      if (moment.reached(g)) throw EndedFromOutside();
    };
    EXPECT_THROW(g.run(), EndedFromOutside);
    const std::string moves = movesRecordBytes(static_cast<std::int16_t>(solve.size()));
    EXPECT_EQ(g.files.bytes(kMovesRecordFileName), Bytes(moves.begin(), moves.end()));
    // The time depends on how long the solve took, so the file is compared with the game's own
    // clock. The size check below rules out that both are empty.
    EXPECT_EQ(g.files.text(kSpeedRecordFileName), g.game.clock.text());
    EXPECT_EQ(g.files.text(kSpeedRecordFileName).size(), 5U);
  }
}

TEST(WinInGame, PeekPenaltiesAreCountedInTheScoreOnTheWinScreen) {
  // Records that no quick solve can beat, so that the screen reports the count.
  const GameScript peeked = [](ScriptedGame& g) {
    // The count can't fall below 1 nor the time below 00:00, so neither record is beaten.
    twoPuzzles([](ScriptedGame& files) { files.withRecords(1, "00:00"); })(g);
    g.backend.press(Key::F5).wait(1.0).press(Key::F2).press(Key::F1).press(Key::F2);
  };
  const std::vector<Key> solve = keysToSolveAfter(peeked);
  ScriptedGame g;
  peeked(g);
  pressAll(g, solve);
  g.run();
  ASSERT_TRUE(g.scriptEnded) << "waiting on the win screen";
  // The two F2 presses in the script add ten moves in all: a solve of 30 keys is reported as 40
  // moves.
  const std::string count = std::to_string(solve.size() + 10);
  // The sentence has 14 characters before the count and 7 after it. For a count of two digits that
  // is 23 characters, columns 8 to 30, and 8 + 22 + 2 - 2 is 30.
  EXPECT_EQ(rowText(g.screen(), 0, 13, 8, 8 + 22 + count.size() - 2), "That took you " + count + " moves.");
  EXPECT_EQ(rowText(g.screen(), 0, 15, 8, 16), "TIME :00:") << "a solve of a few seconds";
}

}  // namespace
}  // namespace zorvana::testing
