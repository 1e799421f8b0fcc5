#include "puzzle/puzzle_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "console/keys.h"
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

}  // namespace
}  // namespace zorvana::testing
