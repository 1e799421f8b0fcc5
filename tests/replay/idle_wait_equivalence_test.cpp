// SPDX-License-Identifier: GPL-2.0-or-later
// The game sleeps until something can change; the machine it was written for looked
// at the keyboard at every tick. Whole sessions played both ways must give the same
// frames at the same moments, the same tones and the same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/board_solver.h"
#include "support/game_trace.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

const std::vector<std::pair<std::string, std::string>> kTwoPuzzles = {{"HOLAS", "hello"}, {"GATOS", "cats"}};

struct Session {
  const char* name;
  double startTimeOfDay_s;
  GameScript script;
};

struct PlayedSession {
  std::string trace;
  int keyWaits = 0;
};

PlayedSession play(const Session& session, KeyWaits waits) {
  ScriptedGame g(session.startTimeOfDay_s);
  g.backend.keyWaits = waits;
  session.script(g);
  GameTrace trace(g);
  g.run();
  return {trace.finish(), g.backend.keyWaitCount()};
}

// The script, then the arrows that win the board it leaves in the box.
GameScript thenWin(const GameScript& script, double startTimeOfDay_s) {
  const std::vector<Key> arrows = keysToSolveAfter(script, startTimeOfDay_s);
  return [=](ScriptedGame& g) {
    script(g);
    for (const Key key : arrows) g.backend.press(key, 0.3);
  };
}

GameScript then(const GameScript& before, const GameScript& after) {
  return [=](ScriptedGame& g) {
    before(g);
    after(g);
  };
}

Session longGame() {
  const double start_s = 10 * 3600.0 + 0.4;
  const GameScript firstPuzzle = [](ScriptedGame& g) {
    g.withPuzzles(kTwoPuzzles).withRecords();
    HeadlessBackend& b = g.backend;
    b.press(Key::Esc, 1.0).press(Key::F7, 2.0).wait(100.0);  // the flash, a minute carried
    b.press(Key::Up, 0.5).press(Key::Left, 0.5).press(Key::plain('q'), 0.7);
    b.press(Key::F4, 1.0).wait(20.0).press(Key::F4, 1.0).wait(20.0);
    b.press(Key::F6, 1.0).press(Key::F5, 1.0).press(Key::F5, 1.0);
    b.press(Key::F9, 1.0).wait(30.0).press(Key::Right);                        // a time-out
    b.press(Key::F1, 2.0).press(Key::F1, 10.0).press(Key::F1, 10.0);           // help
    b.press(Key::F2, 3.0).press(Key::F1, 2.0).press(Key::F2, 3.0);             // peek
    b.press(Key::F10, 2.0).wait(3.0);                                          // the records reset
    b.jump(7.0, 1.0).wait(5.0).jump(75.0).wait(4.0).jump(3.0, 0.1).wait(2.0);  // the clock stalls
  };
  const GameScript firstWon = thenWin(firstPuzzle, start_s);
  const GameScript secondPuzzle = then(firstWon, [](ScriptedGame& g) {
    g.backend.press(Key::plain('x'), 5.0)
        .press(Key::Enter, 2.0)
        .press(Key::F7, 1.5)
        .press(Key::F5, 1.0)
        .wait(3.0);
  });
  return {"a long game, two wins", start_s,
          then(thenWin(secondPuzzle, start_s), [](ScriptedGame& g) { g.backend.press(Key::Esc, 4.0); })};
}

Session acrossMidnight() {
  return {"across midnight, in help and in play", 86400.0 - 25.3, [](ScriptedGame& g) {
            g.withPuzzles(kTwoPuzzles).withRecords();
            HeadlessBackend& b = g.backend;
            b.press(Key::Esc, 0.5).press(Key::F7, 1.0).wait(5.0);
            b.press(Key::F1, 0.5).press(Key::F1, 30.0).press(Key::F1, 1.0);  // midnight in the help
            b.wait(70.0).press(Key::F9, 1.0).wait(20.0).press(Key::Down).wait(10.0).press(Key::Esc);
          }};
}

Session acrossTwoMidnights() {
  return {"across two midnights", 86400.0 - 40.7, [](ScriptedGame& g) {
            g.withPuzzles(kTwoPuzzles).withRecords();
            HeadlessBackend& b = g.backend;
            b.press(Key::Esc, 0.5).press(Key::F7, 1.0).wait(50.0);
            b.jump(86400.0 - 65.0).wait(70.0);  // asleep until just before the next midnight
            b.press(Key::F2, 1.0).press(Key::F2, 20.0).wait(30.0).press(Key::Esc);
          }};
}

TEST(IdleWaits, SessionsPlayTheSameWhetherWaitsEndAtEveryTickOrOnlyWhenSomethingCanChange) {
  for (const Session& session : {longGame(), acrossMidnight(), acrossTwoMidnights()}) {
    const PlayedSession ticking = play(session, KeyWaits::EndAtEveryTick);
    const PlayedSession sleeping = play(session, KeyWaits::AsAsked);
    EXPECT_EQ(sleeping.trace, ticking.trace) << session.name;
    // Minutes of play and of still screens: the ticking waits ended 18 times a second,
    // the sleeping one once a second at most.
    EXPECT_LT(sleeping.keyWaits * 15, ticking.keyWaits) << session.name;
  }
}

}  // namespace
}  // namespace zorvana::testing
