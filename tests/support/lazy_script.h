#pragma once
// A script of keys handed to the game one step at a time, each step when the game
// has taken the one before, so that a step can look at the screen first: "solve"
// reads the board the player sees and plays the arrows that win it.
#include <deque>
#include <string>
#include <vector>

#include "support/scripted_game.h"

namespace zorvana::testing {

struct ScriptStep {
  enum class Kind { Keys, Solve, Jump };
  Kind kind = Kind::Keys;
  std::vector<std::string> keys;  // one key, or several typed ahead together
  double after_s = 0.0;
};

class LazyScript {
 public:
  void pressKey(const std::string& key, double after_s = 0.0) {
    steps_.push_back({ScriptStep::Kind::Keys, {key}, after_s});
  }
  void typeAhead(std::vector<std::string> keys, double after_s = 0.0) {
    steps_.push_back({ScriptStep::Kind::Keys, std::move(keys), after_s});
  }
  // Wins the puzzle on the screen, one arrow every `after_s`; skipped when no board is in play.
  void solve(double after_s = 0.0) { steps_.push_back({ScriptStep::Kind::Solve, {}, after_s}); }
  // Moves the clock on at once, as a machine that slept would find it.
  void jump(double seconds) { steps_.push_back({ScriptStep::Kind::Jump, {}, seconds}); }
  [[nodiscard]] bool empty() const { return steps_.empty(); }

  // Hands the next step to the back end once it has no key left to give.
  // Returns whether the back end has something to give now.
  bool feed(ScriptedGame& game);

 private:
  std::deque<ScriptStep> steps_;
};

// True when page 0 of the play screen is shown with the cursor beside the blank.
bool boardInPlay(const ScriptedGame& game);

}  // namespace zorvana::testing
