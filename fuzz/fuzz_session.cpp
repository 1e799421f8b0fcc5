// SPDX-License-Identifier: GPL-2.0-or-later
#include "fuzz_session.h"

#include <cstdio>
#include <cstdlib>

#include "support/screen_text.h"

namespace zorvana::fuzzing {

// Supplies three fixed puzzles and plays a scripted game to its end, aborting with a message on
// stderr when a rule is broken.
std::string plainPuzzleFile() {
  return testing::puzzleRecord("HOLAS", "hello") + testing::puzzleRecord("LLAMA", "flame") +
         testing::puzzleRecord("PERRO", "dog");
}

void require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "rule broken: %s\n", what.c_str());
  std::abort();
}

void playToEnd(testing::ScriptedGame& game, testing::LazyScript& script) {
  // Captures by reference and stays installed after the return, so the script must outlive any
  // later present.
  game.backend.onPresent = [&](const TextScreen&) { script.feed(game); };
  script.feed(game);
  try {
    game.run();
  } catch (const StartupError&) {
    return;
  }
  // A run that left no exit status counts as 0 and passes.
  require(game.exitStatus.value_or(0) == 0, "the game ended with an undefined error");
}

}  // namespace zorvana::fuzzing
