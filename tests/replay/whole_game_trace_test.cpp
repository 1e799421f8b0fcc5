// SPDX-License-Identifier: GPL-2.0-or-later
// Whole sessions played on the headless back end and compared, frame by frame,
// tone by tone and file by file, with the traces stored beside this test.
//
// The stored traces were last recorded at commit 625369e (`git log -1 --format=%h --
// tests/replay/traces`): a change that passes here plays every session exactly as
// the game did then. When they are recorded again (ZORVANA_UPDATE_TRACES=1), this
// line takes the commit that stores them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/keys.h"
#include "puzzle/board.h"
#include "support/board_solver.h"
#include "support/game_trace.h"
#include "support/known_board.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

const std::vector<std::pair<std::string, std::string>> kTwoPuzzles = {{"HOLAS", "hello"}, {"GATOS", "cats"}};

using Script = std::function<void(ScriptedGame&)>;

// The arrows that win the board in the box once `script` is used up; the answer is
// the one of `kTwoPuzzles` whose letters lie in the box.
std::vector<Key> keysToWinAfter(const Script& script, double startTimeOfDay_s) {
  ScriptedGame probe(startTimeOfDay_s);
  script(probe);
  probe.run();
  const std::string tiles = tilesOnScreen(probe.screen());
  std::string letters = tiles;
  std::sort(letters.begin(), letters.end());
  for (const auto& [word, clue] : kTwoPuzzles) {
    std::string answer = word + static_cast<char>(kBlankTile);
    std::sort(answer.begin(), answer.end());
    if (answer == letters) return solvingKeys(tiles, word);
  }
  throw std::runtime_error("no board of the series is in the box");
}

// Adds the winning arrows to a script.
Script thenWin(const Script& script, double startTimeOfDay_s) {
  return [=](ScriptedGame& g) {
    script(g);
    for (const Key key : keysToWinAfter(script, startTimeOfDay_s)) g.backend.press(key, 0.3);
  };
}

Script pressing(const Script& before, const std::vector<Key>& keys) {
  return [=](ScriptedGame& g) {
    before(g);
    for (const Key key : keys) g.backend.press(key, 0.5);
  };
}

std::string traceOf(const Script& script, double startTimeOfDay_s = 10 * 3600.0) {
  ScriptedGame g(startTimeOfDay_s);
  script(g);
  GameTrace trace(g);
  g.run();
  return trace.finish();
}

// Fails the first read of the puzzle file (the first puzzle's record) with this kind.
void failFirstPuzzleRead(ScriptedGame& g, FailureKind kind) {
  auto reads = std::make_shared<int>(0);
  g.files.setFaultHook([=](int, FileOperation op, const std::string& name) -> std::optional<FileFault> {
    if (op != FileOperation::Read || name != kPuzzleFileName || (*reads)++ != 0) return std::nullopt;
    return FileFault{kind};
  });
}

TEST(WholeGameTrace, TwoPuzzlesWonOneAfterTheOtherSettingNewRecords) {
  const Script start = [](ScriptedGame& g) {
    g.withPuzzles(kTwoPuzzles).withRecords();
    g.backend.press(Key::Esc, 1.0).press(Key::F7, 2.0);
  };
  const Script firstWon = thenWin(start, 10 * 3600.0);
  const Script secondStarted = [=](ScriptedGame& g) {
    firstWon(g);
    g.backend.press(Key::Enter, 3.0).press(Key::F7, 1.5);
  };
  const Script secondWon = thenWin(secondStarted, 10 * 3600.0);
  EXPECT_TRUE(matchesStoredTrace("two_puzzles_and_new_records", traceOf(pressing(secondWon, {Key::Esc}))));
}

TEST(WholeGameTrace, EveryKeyOfPlayThenASilentWin) {
  const Script start = [](ScriptedGame& g) {
    g.withPuzzles(kTwoPuzzles).withRecords(5, "00:01");
    g.backend.press(Key::Esc).press(Key::plain('x')).press(Key::F7, 1.0);
  };
  const Script played = [=](ScriptedGame& g) {
    start(g);
    // A stray key, then arrows until some are refused at the edge of the box.
    for (const Key key :
         {Key::plain('q'), Key::Up, Key::Up, Key::Up, Key::Left, Key::Left, Key::Left, Key::F3}) {
      g.backend.press(key, 0.4);
    }
    g.backend.wait(2.0);
    g.backend.press(Key::F2, 1.0)
        .press(Key::F1, 1.0)
        .press(Key::plain('z'), 0.5)
        .press(Key::F2, 1.0);                                                 // peek
    g.backend.press(Key::F1, 1.0).press(Key::F1, 1.0).press(Key::F1, 1.0);    // help
    g.backend.press(Key::F9, 1.0).wait(5.0).press(Key::Left, 0.0);            // time-out
    g.backend.press(Key::F4, 1.0).wait(16.0).press(Key::F4, 0.5).wait(16.0);  // the flash
    g.backend.press(Key::F6, 1.0).press(Key::F6, 1.0).press(Key::F5, 1.0).press(Key::F10, 1.0);
    g.backend.typeAhead({Key::Right, Key::Down, Key::Right}, 0.5);
  };
  EXPECT_TRUE(
      matchesStoredTrace("every_key_then_a_silent_win",
                         traceOf(pressing(thenWin(played, 10 * 3600.0), {Key::Enter, Key::F7, Key::Esc}))));
}

TEST(WholeGameTrace, ADriveNotReadyIsRetriedAfterEnter) {
  const Script script = [](ScriptedGame& g) {
    g.withPuzzles(kTwoPuzzles).withRecords();
    failFirstPuzzleRead(g, FailureKind::DriveNotReady);
    g.backend.press(Key::Esc).press(Key::plain('x'), 2.0).press(Key::F7, 1.0).press(Key::Enter, 1.0);
    g.backend.press(Key::F7, 1.0).press(Key::Up, 1.0).press(Key::Esc, 1.0);
  };
  EXPECT_TRUE(matchesStoredTrace("drive_not_ready", traceOf(script)));
}

TEST(WholeGameTrace, AnyOtherFailureEndsTheGame) {
  const Script script = [](ScriptedGame& g) {
    g.withPuzzles(kTwoPuzzles).withRecords();
    failFirstPuzzleRead(g, FailureKind::Other);
    g.backend.press(Key::Esc, 1.0).press(Key::F7, 5.0);
  };
  EXPECT_TRUE(matchesStoredTrace("undefined_error", traceOf(script)));
}

TEST(WholeGameTrace, PlayAcrossMidnightAndARecordFileOfF10) {
  const Script script = [](ScriptedGame& g) {
    g.withPuzzles(kTwoPuzzles).withRecords(40, "02:00");
    g.backend.press(Key::Esc).press(Key::F7, 1.0).wait(25.0).press(Key::Down, 0.0).wait(20.0);
    g.backend.press(Key::F10, 1.0).press(Key::Esc, 2.0);
  };
  EXPECT_TRUE(matchesStoredTrace("across_midnight", traceOf(script, 86400.0 - 15.0)));
}

}  // namespace
}  // namespace zorvana::testing
