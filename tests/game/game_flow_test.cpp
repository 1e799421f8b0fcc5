// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "console/keys.h"
#include "puzzle_file/puzzle_format.h"
#include "support/board_solver.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

// Runs whole games from the title screen to their end, or on into a second puzzle, and checks what
// they leave behind: exit status, closed files, the last page shown and the tones sounded. A
// GameScript loads the files and keys of a ScriptedGame, and longer scripts are built by calling
// shorter ones first. keysToSolveAfter takes such a script and gives the keys that solve the
// puzzle it leads to, so those keys must be pressed straight after the same script.
TEST(GameFlow, EscDuringPlayEndsTheProgramAndClosesTheFiles) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  g.backend.press(Key::Esc);
  g.run();
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(*g.exitStatus, 0);
  EXPECT_EQ(g.files.openCount(), 0);
  EXPECT_EQ(g.screen().width(), 40);
}

// Each way the game ends by its rules clears the page on the way out; the back end is
// shown that page, so that no window, page or terminal keeps the game's last screen.
TEST(GameFlow, ThePageClearedAtTheEndIsTheLastOneShown) {
  const GameScript escInPlay = [](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
    g.startFirstPuzzle();
    g.backend.press(Key::Esc);
  };
  const GameScript won = [](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
    g.startFirstPuzzle();
    g.backend.press(Key::F5);  // no celebration: the win screen at once
  };
  // The solving keys are worked out from the same script that was just applied, F5 included, so
  // they fit the board that this game will show.
  const GameScript escOnTheWinScreen = [&](ScriptedGame& g) {
    won(g);
    for (const Key key : keysToSolveAfter(won)) g.backend.press(key);
    g.backend.press(Key::Esc);
  };
  const GameScript undefinedError = [](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
    g.files.setFaultHook([](int, FileOperation op, const std::string& name) -> std::optional<FileFault> {
      // Every read of the puzzle file fails here, not just the first. This kind of failure is not
      // retried, so one is enough to end the game.
      if (op == FileOperation::Read && name == kPuzzleFileName) return FileFault{FailureKind::Other};
      return std::nullopt;
    });
    g.backend.press(Key::Esc);
  };
  // The expected page is the text of a fresh screen set to 40 columns, the width the game leaves
  // behind.
  const std::string blankPage = [] {
    TextScreen blank;
    blank.setTextWidth(40);
    return pageText(blank, 0);
  }();
  // The list needs one tuple type throughout. The names decay to const char*, whatever their
  // length, and the scripts are declared as GameScript because lambdas would each have a type of
  // their own.
  for (const auto& [name, script, status] :
       {std::tuple{"Esc in play", escInPlay, 0}, std::tuple{"Esc on the win screen", escOnTheWinScreen, 0},
        std::tuple{"UNDEFINED ERROR", undefinedError, 1}}) {
    ScriptedGame g;
    script(g);
    std::string lastShown;
    std::string before;
    g.backend.onPresent = [&](const TextScreen& s) {
      // Keeps the last two frames. The cleared page must be shown exactly once at the end, since a
      // second showing would make the earlier frame blank too.
      before = lastShown;
      lastShown = pageText(s, s.shownPage());
    };
    g.run();
    ASSERT_TRUE(g.ended()) << name;
    EXPECT_EQ(*g.exitStatus, status) << name;
    EXPECT_NE(before, blankPage) << name << ": the game's screen was shown before its end";
    EXPECT_EQ(lastShown, blankPage) << name << ": the cleared page is the last one shown";
  }
}

bool isTone(const Tone& t, double frequency_hz, double ticks) {
  // The duration is compared with a tolerance because a fraction of a tick, such as 600/900, may
  // not survive the conversion from seconds exactly.
  return !t.isBeep && t.frequency_hz == frequency_hz && std::abs(ticksOf(t) - ticks) < 1e-9;
}

TEST(GameFlow, EachPuzzleAfterAWinStartsAfreshWithItsFlashAndItsCelebration) {
  const auto pressAll = [](ScriptedGame& g, const std::vector<Key>& keys) {
    for (const auto& key : keys) g.backend.press(key);
  };
  const GameScript first = [](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}, {"GATOS", "cats"}}).withRecords();
    g.startFirstPuzzle();
  };
  const std::vector<Key> solveFirst = keysToSolveAfter(first);
  const GameScript second = [&](ScriptedGame& g) {
    first(g);
    pressAll(g, solveFirst);
    g.backend.press(Key::Enter).press(Key::F7);
  };
  // These keys depend on the whole path to the second puzzle, so the script they are worked out
  // from includes solving the first one.
  const std::vector<Key> solveSecond = keysToSolveAfter(second);

  ScriptedGame g;
  second(g);
  pressAll(g, solveSecond);
  g.run();
  ASSERT_TRUE(g.scriptEnded) << "on the second win screen";
  ASSERT_EQ(g.answer(), "GATOS");
  const std::vector<Tone> tones = tonesBesideBeeps(g.backend.tones());

  // Both celebrations open with the same lowest sweep, 600 Hz for 600/900 of a tick.
  EXPECT_EQ(
      std::count_if(tones.begin(), tones.end(), [](const Tone& t) { return isTone(t, 600, 600.0 / 900); }),
      2);

  // Each puzzle's frame flashes at its clock's first refresh, before its first move's click.
  std::vector<std::size_t> reveals;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    // The length matters as well as the pitch: the start prompt sounds 5000 Hz too, but for 8
    // ticks.
    if (isTone(tones[i], 5000, 4)) reveals.push_back(i);
  }
  ASSERT_EQ(reveals.size(), 2U);
  for (const std::size_t reveal : reveals) {
    const auto from = tones.begin() + static_cast<std::ptrdiff_t>(reveal);
    const auto click = std::find_if(from, tones.end(), [](const Tone& t) { return isTone(t, 50, 2); });
    // A search that finds nothing returns the end of its range, which is the click, so a result
    // other than the click means the flash came before the first move.
    EXPECT_NE(std::find_if(from, click, [](const Tone& t) { return isTone(t, 300, 4); }), click)
        << "puzzle " << (reveal == reveals[0] ? 1 : 2);
  }
}

}  // namespace
}  // namespace zorvana::testing
