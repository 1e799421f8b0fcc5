// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A puzzle just solved in 42 moves at 03:07, on a stand-in for the play screen, and
// the win sequence run from there: the celebration, the win screen and what its keys
// do. The records on file are as after F10 unless a test says otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/win_sequence.h"
#include "records/records.h"
#include "support/scripted_game.h"

namespace zorvana::testing {

enum class WinEnd { Quit, NextPuzzle, StillWaiting };

struct SolvedPuzzle {
  explicit SolvedPuzzle(std::int16_t recordMoves = 999, const std::string& recordTime = "59:59") {
    solvedWith(recordMoves, recordTime);
  }
  void solvedWith(std::int16_t recordMoves, const std::string& recordTime) {
    g.withRecords(recordMoves, recordTime);
    g.console.setTextWidth(40);
    g.game.records.open(g.console);
    g.console.setColors(2, 0);
    g.console.moveCursor(9, 18);
    g.console.writeText("H O L");
    g.console.setCursorVisible(false);
  }
  WinEnd finish() {
    try {
      if (runWinSequence(g.game, result) == WinChoice::PlayAgain) return WinEnd::NextPuzzle;
      exitStatus = 0;
      return WinEnd::Quit;
    } catch (const ProgramEnd& end) {
      exitStatus = end.exitStatus();
      return WinEnd::Quit;
    } catch (const ScriptEnded&) {
      return WinEnd::StillWaiting;
    }
  }
  ScriptedGame g;
  Result result{42, "03:07"};
  int exitStatus = -1;
};

struct WinSequenceTest : ::testing::Test, SolvedPuzzle {};

}  // namespace zorvana::testing
