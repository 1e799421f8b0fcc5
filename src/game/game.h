// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One running game: the console it talks to, the settings, and each part of the
// game with what it keeps from puzzle to puzzle.
#include <string>

#include "clock/game_clock.h"
#include "console/console.h"
#include "info/title_screen.h"
#include "peek/peek_window.h"
#include "puzzle/choice_plan.h"
#include "puzzle/puzzle_source.h"
#include "records/records.h"
#include "screen/frame.h"
#include "shared/startup_error.h"
#include "shared/switch.h"

namespace zorvana {

struct Game {
  explicit Game(Console& gameConsole) : console(gameConsole) {}
  Console& console;
  Settings settings;
  ChoicePlan plan;  // set before the game starts
  PuzzleSource puzzles;
  Records records;
  Frame frame;
  GameClock clock;
  PeekWindow peek;
  std::string seriesTitle{kShippedSeriesTitle};  // named on the title screen
};

// The exit status after "UNDEFINED ERROR, terminating program".
inline constexpr int kUndefinedErrorStatus = 1;

// Ends the program from inside the error handler, which runs within a console
// operation; the files are closed on the way out.
class ProgramEnd {
 public:
  explicit ProgramEnd(int exitStatus) : exitStatus_(exitStatus) {}
  [[nodiscard]] int exitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

}  // namespace zorvana
