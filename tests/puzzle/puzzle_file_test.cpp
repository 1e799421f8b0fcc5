// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle/puzzle_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "console/clock_ticks.h"
#include "console/keys.h"
#include "console/random_generator.h"
#include "puzzle/tick_draws.h"
#include "shared/startup_error.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// A file of `count` distinct puzzles, records numbered from 1 so that the word tells the record.
std::string puzzleFile(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    std::string word = "W" + std::to_string(n);
    word.resize(5, 'X');
    bytes += puzzleRecord(word, "clue " + std::to_string(n));
  }
  return bytes;
}

int recordOfWord(const std::string& wordField) {
  return std::stoi(wordField.substr(1, wordField.find('X') - 1));
}

// Chooses `turns` puzzles one after another, a little time apart as between games.
std::vector<int> choices(ScriptedGame& g, int turns) {
  std::vector<int> chosen;
  for (int i = 0; i < turns; ++i) {
    chosen.push_back(recordOfWord(g.game.puzzles.choose(g.console).answer));
    g.backend.advance(7.3);
  }
  return chosen;
}

TEST(PuzzleFile, TheCountIsTheLengthOverTwentySixRoundedHalfToEven) {
  struct Case {
    std::size_t bytes;
    int puzzles;
  };
  const Case cases[] = {{2600, 100}, {2612, 100}, {2613, 100}, {2614, 101}, {2639, 102}, {14, 1}, {39, 2}};
  for (const auto& c : cases) {
    ScriptedGame g;
    g.files.put(kPuzzleFileName, std::string(c.bytes, 'A'));
    g.withRecords();
    g.run();  // waits on the title screen
    ASSERT_TRUE(g.scriptEnded) << c.bytes;
    EXPECT_EQ(g.game.puzzles.count(), c.puzzles) << c.bytes;
  }
}

// The program cannot start: the message on standard error, the files closed, no title screen.
void expectStartupError(ScriptedGame& g, const std::string& expectedMessage) {
  try {
    g.run();
    FAIL() << "the game started";
  } catch (const StartupError& error) {
    EXPECT_EQ(std::string(error.what()), expectedMessage);
  }
  EXPECT_EQ(g.files.openCount(), 0) << "every file closed";
  EXPECT_EQ(g.backend.presentCount(), 0) << "no title screen";
}

TEST(PuzzleFile, AFileWithNoCountablePuzzleStopsTheGameBeforeTheTitleScreen) {
  for (const std::size_t bytes : {0, 1, 13}) {
    ScriptedGame g;
    g.files.put(kPuzzleFileName, std::string(bytes, 'A'));
    g.withRecords();
    expectStartupError(g, "tk5vorn.rnd holds no puzzles: it needs at least one record of 26 bytes");
  }
  ScriptedGame missing;
  missing.withRecords();
  expectStartupError(missing, "tk5vorn.rnd holds no puzzles: it needs at least one record of 26 bytes");
  EXPECT_TRUE(missing.files.exists(kPuzzleFileName)) << "created empty";
}

TEST(PuzzleFile, AFileOfMorePuzzlesThanTheGameCanHoldStopsIt) {
  ScriptedGame fits;
  fits.files.put(kPuzzleFileName, std::string(32766 * 26 + 13, 'A'));  // 32766.5 rounds to 32766
  fits.withRecords();
  fits.run();
  EXPECT_TRUE(fits.scriptEnded);
  EXPECT_EQ(fits.game.puzzles.count(), 32766);

  ScriptedGame tooLarge;
  tooLarge.files.put(kPuzzleFileName, std::string(32766 * 26 + 14, 'A'));
  tooLarge.withRecords();
  expectStartupError(tooLarge, "tk5vorn.rnd holds 32767 puzzles; the game can hold at most 32766");
}

TEST(PuzzleChoice, WithOneRecordEveryPuzzleIsRecordOne) {
  ScriptedGame g;
  g.files.put(kPuzzleFileName, puzzleFile(1));
  g.game.puzzles.open(g.console);
  EXPECT_TRUE(g.files.openedReadOnly(kPuzzleFileName)) << "only read: a read-only file plays";
  const std::vector<int> chosen = choices(g, 5);
  EXPECT_EQ(chosen, std::vector<int>(5, 1));
}

TEST(PuzzleChoice, WithTwoRecordsTheSecondOfEachCycleIsTheOther) {
  ScriptedGame g;
  g.files.put(kPuzzleFileName, puzzleFile(2));
  g.game.puzzles.open(g.console);
  const std::vector<int> chosen = choices(g, 40);
  bool aCycleOpenedWithTheLastPuzzle = false;
  for (std::size_t i = 0; i + 1 < chosen.size(); i += 2) {
    EXPECT_NE(chosen[i], chosen[i + 1]) << "cycle " << i / 2;
    if (i > 0 && chosen[i] == chosen[i - 1]) aCycleOpenedWithTheLastPuzzle = true;
  }
  // Not forbidden: the history is emptied before the next cycle's first choice.
  EXPECT_TRUE(aCycleOpenedWithTheLastPuzzle);
}

TEST(PuzzleChoice, EveryCyclePlaysEveryRecordOnce) {
  constexpr int kCount = 7;
  ScriptedGame g;
  g.files.put(kPuzzleFileName, puzzleFile(kCount));
  g.game.puzzles.open(g.console);
  for (int cycle = 0; cycle < 30; ++cycle) {
    std::vector<int> chosen = choices(g, kCount);
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "cycle " << cycle;
  }
}

TEST(PuzzleChoice, TheSixthByteNeverReachesTheBoardAndTheClueIsReadWhole) {
  ScriptedGame g;
  g.files.put(kPuzzleFileName, puzzleRecord("HOLAS", "", 'Z'));
  g.game.puzzles.open(g.console);
  const Puzzle puzzle = g.game.puzzles.choose(g.console);
  EXPECT_EQ(puzzle.answer, "HOLAS\xDB");
  EXPECT_EQ(puzzle.clue, std::string(20, ' '));
}

TEST(PuzzleChoice, BytesOfAShortLastRecordReadAsZero) {
  ScriptedGame g;
  g.files.put(kPuzzleFileName, "ABC" + std::string(11, '-'));  // 14 bytes: one puzzle
  g.game.puzzles.open(g.console);
  const Puzzle puzzle = g.game.puzzles.choose(g.console);
  EXPECT_EQ(puzzle.answer, "ABC--\xDB");
  EXPECT_EQ(puzzle.clue, std::string(8, '-') + std::string(12, '\0'));
}

// The choice as the game's redraws make it, drawn one by one: reseed from the clock,
// draw, and again until a draw is unplayed, the clock ticking on after each whole turn
// of a tick's draws (a machine that redraws 256 times in a tick, or any multiple).
struct RedrawModel {
  RandomGenerator generator;
  std::vector<bool> played;
  int playedCount = 0;

  explicit RedrawModel(int count) : played(static_cast<std::size_t>(count)) {}

  // The puzzle chosen at `tick`, and how many ticks on it was drawn.
  std::pair<int, std::int64_t> choose(std::int64_t tick) {
    const auto count = static_cast<int>(played.size());
    for (std::int64_t ahead = 0;; ++ahead, tick = tickAfter(tick)) {
      for (int draw = 0; draw < 256; ++draw) {
        generator.seed(tickReading_s(tick));
        const int n = static_cast<int>(std::floor(generator.nextFraction() * count)) + 1;
        if (played[static_cast<std::size_t>(n - 1)]) continue;
        played[static_cast<std::size_t>(n - 1)] = true;
        if (++playedCount == count) {
          played.assign(played.size(), false);
          playedCount = 0;
        }
        return {n, ahead};
      }
    }
  }
};

// Whole rounds of the shipped series' size and of the most a file may hold, a game's
// few seconds apart: every round holds every puzzle once, each choice is the one the
// redraws would come to, and none waits, however far on that tick lies.
TEST(PuzzleChoice, WholeRoundsAreChosenWithoutWaitingAsTheRedrawsWouldChoose) {
  struct Case {
    int count;
    int rounds;
  };
  for (const Case c : {Case{388, 3}, Case{static_cast<int>(kMostPuzzles), 1}}) {
    ScriptedGame g;
    g.files.put(kPuzzleFileName, puzzleFile(c.count));
    g.game.puzzles.open(g.console);
    RedrawModel model(c.count);
    std::int64_t furthestAhead = 0;
    for (int round = 0; round < c.rounds; ++round) {
      std::vector<int> chosen;
      for (int i = 0; i < c.count; ++i) {
        const double before_s = g.backend.now_s();
        const int presents = g.backend.presentCount();
        const std::int64_t tick = g.console.clockTick();
        const int number = g.game.puzzles.choose(g.console).number;
        const auto [expected, ahead] = model.choose(tick);
        ASSERT_EQ(number, expected) << c.count << " puzzles, round " << round << ", choice " << i;
        ASSERT_EQ(g.backend.now_s(), before_s) << "no wait";
        ASSERT_EQ(g.backend.presentCount(), presents) << "no wait";
        furthestAhead = std::max(furthestAhead, ahead);
        chosen.push_back(number);
        g.backend.advance(1.7);
      }
      std::sort(chosen.begin(), chosen.end());
      std::vector<int> all(static_cast<std::size_t>(c.count));
      std::iota(all.begin(), all.end(), 1);
      EXPECT_EQ(chosen, all) << c.count << " puzzles, round " << round;
    }
    // Redrawing would have waited for the clock, for this many ticks at the most.
    EXPECT_GT(furthestAhead, 0) << c.count;
  }
}

// The last few puzzles of a round are looked for one by one in a tick's draws: the
// same ticks offer them as drawing all 256 finds.
TEST(PuzzleChoice, TheFewLeftAreFoundInTheTicksThatDrawingFindsThemIn) {
  for (const int count : {1, 2, 388, 1000, 32766}) {
    std::vector<std::uint8_t> played(static_cast<std::size_t>(count), 1);
    std::vector<std::int16_t> left;
    for (int n = count; n >= 1 && left.size() < 3; n -= 97) {
      played[static_cast<std::size_t>(n - 1)] = 0;
      left.push_back(static_cast<std::int16_t>(n));
    }
    int offered = 0;
    for (std::int64_t tick = 0; tick < kTicksPerDay; tick += 61) {
      const double seed_s = tickReading_s(tick);
      const bool drawn = tickOffersUnplayed(seed_s, played);
      ASSERT_EQ(tickOffersAnyOf(seed_s, left, static_cast<std::int16_t>(count)), drawn)
          << count << " at " << tick;
      offered += drawn ? 1 : 0;
    }
    EXPECT_GT(offered, 0) << count;
  }
}

// Why a choice always ends: every seed of the generator comes among a day's readings,
// so a day's ticks give every state, and with it every puzzle.
TEST(PuzzleChoice, EverySeedComesAmongADaysReadings) {
  std::vector<bool> seen(1 << 16);
  int distinct = 0;
  for (std::int64_t tick = 0; tick < kTicksPerDay; ++tick) {
    const std::uint32_t bits = RandomGenerator::seededBits(tickReading_s(tick)) >> 8;
    if (!seen[bits]) ++distinct;
    seen[bits] = true;
  }
  EXPECT_EQ(distinct, 1 << 16);
  EXPECT_EQ(tickAfter(kTicksPerDay - 1), 0);
  EXPECT_LT(tickReading_s(kTicksPerDay - 1), 86400.0);
}

}  // namespace
}  // namespace zorvana::testing
