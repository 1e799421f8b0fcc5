// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A script of keys handed to the game one step at a time: each step's delay runs
// from the moment the game took the keys before, and its keys go in only then, so
// that a step sees the screen as the player would. "solve" reads the board in view
// and plays the arrows that win it, one at a time.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_game.h"

namespace zorvana::testing {

struct ScriptStep {
  enum class Kind { Keys, Solve, Jump };
  Kind kind = Kind::Keys;
  std::vector<Key> keys;  // one key, or several typed ahead together
  double after_s = 0.0;
  int patience = 0;     // for Solve: short waits still allowed for the board to come into play
  int arrowsLeft = 0;   // for Solve: the longest win needs 21; a board with several blanks may never be won
  bool waited = false;  // its delay has passed: the keys go in at the next look at the screen
};

class LazyScript {
 public:
  void pressKey(Key key, double after_s = 0.0) { steps_.push_back({ScriptStep::Kind::Keys, {key}, after_s}); }
  void typeAhead(std::vector<Key> keys, double after_s = 0.0) {
    steps_.push_back({ScriptStep::Kind::Keys, std::move(keys), after_s});
  }
  // Wins the puzzle on the screen, one arrow every `after_s`; skipped when no board is in play.
  // Waits a little for a board that is still being revealed; a win screen or any
  // other page that takes the board away ends the step.
  void solve(double after_s = 0.0) {
    steps_.push_back({ScriptStep::Kind::Solve, {}, after_s, kSolvePatience, kMostSolvingArrows});
  }
  // Moves the clock on at once, as a machine that slept would find it.
  void jump(double seconds) { steps_.push_back({ScriptStep::Kind::Jump, {}, seconds}); }
  [[nodiscard]] bool empty() const { return steps_.empty(); }

  // Hands the next step to the back end once it has no key left to give.
  // Returns whether the back end has something to give now.
  bool feed(ScriptedGame& game);

 private:
  // A solve waits up to this many tenths of a second for a board still being laid out.
  static constexpr int kSolvePatience = 50;
  static constexpr int kMostSolvingArrows = 64;
  std::deque<ScriptStep> steps_;
};

// The first arrow that leads the board in play towards its answer; none when no
// board is in play or it cannot be won.
std::optional<Key> nextSolvingKey(const ScriptedGame& game);

// True when page 0 of the play screen is shown with the cursor beside the blank.
bool boardInPlay(const ScriptedGame& game);

}  // namespace zorvana::testing
