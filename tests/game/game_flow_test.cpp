#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/board_solver.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

TEST(GameFlow, EscDuringPlayEndsTheProgramAndClosesTheFiles) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  g.backend.press(keys::kEsc);
  g.run();
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(*g.exitStatus, 0);
  EXPECT_EQ(g.files.openCount(), 0);
  EXPECT_EQ(g.screen().width(), 40);
}

bool isTone(const Tone& t, double frequency_hz, double ticks) {
  return !t.isBeep && t.frequency_hz == frequency_hz && std::abs(ticksOf(t) - ticks) < 1e-9;
}

TEST(GameFlow, EachPuzzleAfterAWinStartsAfreshWithItsFlashAndItsCelebration) {
  const auto pressAll = [](ScriptedGame& g, const std::vector<std::string>& keys) {
    for (const auto& key : keys) g.backend.press(key);
  };
  const GameScript first = [](ScriptedGame& g) {
    g.withPuzzles({{"HOLAS", "hello"}, {"GATOS", "cats"}}).withRecords();
    g.startFirstPuzzle();
  };
  const std::vector<std::string> solveFirst = keysToSolveAfter(first);
  const GameScript second = [&](ScriptedGame& g) {
    first(g);
    pressAll(g, solveFirst);
    g.backend.press(keys::kEnter).press(keys::kF7);
  };
  const std::vector<std::string> solveSecond = keysToSolveAfter(second);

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
    if (isTone(tones[i], 5000, 4)) reveals.push_back(i);
  }
  ASSERT_EQ(reveals.size(), 2U);
  for (const std::size_t reveal : reveals) {
    const auto from = tones.begin() + static_cast<std::ptrdiff_t>(reveal);
    const auto click = std::find_if(from, tones.end(), [](const Tone& t) { return isTone(t, 50, 2); });
    EXPECT_NE(std::find_if(from, click, [](const Tone& t) { return isTone(t, 300, 4); }), click)
        << "puzzle " << (reveal == reveals[0] ? 1 : 2);
  }
}

}  // namespace
}  // namespace zorvana::testing
