// SPDX-License-Identifier: GPL-2.0-or-later
// The teacher's order and the puzzles a player solved in earlier games.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "puzzle/choice_plan.h"
#include "puzzle/puzzle_source.h"
#include "puzzle/solved_puzzles.h"
#include "support/board_solver.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// Five puzzles whose answers tell their record: W1XXX to W5XXX.
std::string fivePuzzles() {
  std::string bytes;
  for (int n = 1; n <= 5; ++n)
    bytes += puzzleRecord("W" + std::to_string(n) + "XXX", "clue " + std::to_string(n));
  return bytes;
}

// Progress kept in memory: what a front end would have read from the player's file.
class KeptProgress : public SolvedPuzzles {
 public:
  explicit KeptProgress(std::vector<std::int16_t> before) : before_(std::move(before)) {}
  std::vector<std::int16_t> solvedBefore(const SeriesIdentity& series) override {
    identity = series;
    return before_;
  }
  void solved(const Puzzle& puzzle) override { solvedNow.push_back(puzzle.number); }

  SeriesIdentity identity;
  std::vector<std::int16_t> solvedNow;

 private:
  std::vector<std::int16_t> before_;
};

std::vector<int> dealt(const std::string& file, const ChoicePlan& plan, int turns) {
  ScriptedGame g;
  g.files.put(kPuzzleFileName, file);
  g.game.puzzles.open(g.console, plan);
  std::vector<int> numbers;
  for (int i = 0; i < turns; ++i) {
    numbers.push_back(g.game.puzzles.choose(g.console).number);
    g.backend.advance(7.3);
  }
  return numbers;
}

TEST(ChoicePlan, InTheFilesOrderEachRoundDealsTheFileFromItsFirstPuzzle) {
  EXPECT_EQ(dealt(fivePuzzles(), {ChoiceOrder::InFile, nullptr}, 7), (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
}

TEST(ChoicePlan, PuzzlesSolvedBeforeComeOnlyAfterTheOthers) {
  struct Case {
    ChoiceOrder order;
    std::vector<std::int16_t> before;
    std::set<int> firstDealt;  // what the round's rest must be, in any order
  };
  const Case cases[] = {
      {ChoiceOrder::Random, {1, 4}, {2, 3, 5}},
      {ChoiceOrder::InFile, {1, 4}, {2, 3, 5}},
      // Numbers a changed file cannot hold, and repeats, count for nothing.
      {ChoiceOrder::Random, {2, 2, 0, 9, -3}, {1, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    KeptProgress progress(c.before);
    const int rest = static_cast<int>(c.firstDealt.size());
    const std::vector<int> numbers = dealt(fivePuzzles(), {c.order, &progress}, rest + 1);
    const std::set<int> firstRound(numbers.begin(), numbers.begin() + rest);
    EXPECT_EQ(firstRound, c.firstDealt);
    EXPECT_EQ(static_cast<int>(firstRound.size()), rest) << "no repeat before the round's end";
  }
  KeptProgress inOrder({1, 4});
  EXPECT_EQ(dealt(fivePuzzles(), {ChoiceOrder::InFile, &inOrder}, 5), (std::vector<int>{2, 3, 5, 1, 2}));
}

TEST(ChoicePlan, ARoundSolvedToItsEndStartsAfresh) {
  KeptProgress progress({1, 2, 3, 4, 5});
  EXPECT_EQ(dealt(fivePuzzles(), {ChoiceOrder::InFile, &progress}, 3), (std::vector<int>{1, 2, 3}));
}

TEST(ChoicePlan, NoProgressDealsAsEveryGameDid) {
  KeptProgress none({});
  EXPECT_EQ(dealt(fivePuzzles(), {ChoiceOrder::Random, &none}, 12), dealt(fivePuzzles(), {}, 12));
}

TEST(ChoicePlan, TheSeriesKeyFollowsItsBytesAlone) {
  const auto keyOf = [](const std::string& file) {
    KeptProgress progress({});
    dealt(file, {ChoiceOrder::Random, &progress}, 1);
    return progress.identity;
  };
  const SeriesIdentity five = keyOf(fivePuzzles());
  EXPECT_EQ(five.count, 5);
  EXPECT_EQ(keyOf(fivePuzzles()).key, five.key);
  std::string changed = fivePuzzles();
  changed[30] = 'Y';  // one letter of the second clue
  EXPECT_NE(keyOf(changed).key, five.key);
  EXPECT_NE(keyOf(fivePuzzles() + puzzleRecord("W6XXX", "clue 6")).key, five.key);
}

// The game tells its progress of each puzzle when it is solved, and of none left unsolved.
TEST(ChoicePlan, TheGameTellsEachPuzzleSolved) {
  KeptProgress progress({});
  const GameScript firstPuzzle = [&](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}, {"GATOS", "cats"}}).withRecords();
    g.game.plan = {ChoiceOrder::InFile, &progress};
    g.startFirstPuzzle();
    g.backend.press(Key::F5).wait(1.0);  // no celebration; F5 drops what is typed behind its tone
  };
  const std::vector<Key> solve = keysToSolveAfter(firstPuzzle);
  ScriptedGame g;
  firstPuzzle(g);
  for (const Key key : solve) g.backend.press(key);
  g.backend.press(Key::Enter).press(Key::F7).press(Key::Esc);  // the second left unsolved
  g.run();
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(g.answer(), "GATOS");
  EXPECT_EQ(progress.solvedNow, (std::vector<std::int16_t>{1}));
}

}  // namespace
}  // namespace zorvana::testing
