// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A tireless player for the soak: a whole game on the headless back end, run after
// run over the same files, fed with random keys (mostly arrows, every key the game
// knows and some it does not), now and then winning with the solver, and checking
// after every key that what the player sees still holds together.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana::testing {

struct SoakFigures {
  long keys = 0;
  long playChecks = 0;  // idle passes of the play loop at which every rule was checked
  int runs = 0;
  int puzzlesStarted = 0;
  int puzzlesWon = 0;
  int midnights = 0;
  int clockWraps = 0;  // puzzles whose clock went past 59:59
  double virtualHours = 0.0;
};

// Notices the play loop's idle waits: its pass switches Num Lock off just before it
// polls, and nothing else does.
class SoakBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  std::function<void(bool inPlay)> beforeWait;

  void clearNumLock() override;
  std::optional<Key> takeKey(Taps taps) override;
  void waitForKey(double deadline_s) override;

 private:
  bool polledFromPlay_ = false;
};

class SoakPlayer {
 public:
  SoakPlayer(std::uint32_t seed, double startTimeOfDay_s);

  // Plays runs until both limits are reached; the first broken rule stops the soak
  // and is returned, with the page as the player saw it.
  std::optional<std::string> play(long leastKeys, double leastVirtualHours);
  [[nodiscard]] const SoakFigures& figures() const { return figures_; }
  [[nodiscard]] const MemoryFileStore& files() const { return files_; }

 private:
  void beforeWait(Game& game, bool inPlay);
  std::optional<std::string> checkPlay(const Game& game);
  void chooseNextKey(const Game& game, bool inPlay);
  Key randomKey();
  double typingDelay();
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }

  SoakBackend backend_;
  MemoryFileStore files_;
  std::mt19937 random_;
  SoakFigures figures_;
  std::optional<std::string> broken_;
  long leastKeys_ = 0;
  double leastVirtual_s_ = 0.0;
  bool solving_ = false;
  bool stopping_ = false;
  double lastTimeOfDay_s_ = 0.0;
  int lastClock_s_ = -1;         // the clock as last seen in this puzzle, in seconds
  int lastCount_ = 0;            // the score as last seen in this puzzle
  bool sawStartPrompt_ = false;  // the next play begins a new puzzle
};

}  // namespace zorvana::testing
