// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/error_handler.h"

#include <string>

#include "console/keys.h"
#include "game/game_flow.h"
#include "shared/layout.h"
#include "shared/tones.h"

namespace zorvana {
namespace {

// Long enough to read the message before the page is cleared.
constexpr double kUndefinedErrorPause_s = 2.0;

// The drive's message stands at the top of the page: a heading over three
// lines of advice, all blanked again once the player has put it right.
constexpr ScreenCell kDriveNotReadyAt{1, 26};
constexpr ScreenCell kCorrectAt{2, 30};
constexpr ScreenCell kAndTypeAt{3, 30};
constexpr ScreenCell kReturnKeyAt{4, 29};
constexpr int kDriveNotReadyWidth = 14;
constexpr int kAdviceWidth = 10;  // from the column of "RETURN key"
constexpr ScreenCell kUndefinedErrorAt{1, 1};

void askForDrive(Game& game) {
  Console& c = game.console;
  play(c, tones::kDriveAlarm);
  c.moveCursor(kDriveNotReadyAt.row, kDriveNotReadyAt.column);
  c.writeLine("DISK NOT READY");
  c.moveCursor(kCorrectAt.row, kCorrectAt.column);
  c.writeLine("CORRECT");
  c.moveCursor(kAndTypeAt.row, kAndTypeAt.column);
  c.writeText("and type");
  c.moveCursor(kReturnKeyAt.row, kReturnKeyAt.column);
  c.writeText("RETURN key");
  c.setCursorVisible(true);
  c.announce("disk not ready: correct it and type the Return key");
  for (;;) {
    const std::optional<Key> key = c.pollKey();
    if (!key) continue;
    if (*key == Key::Enter) break;
    c.beep();
  }
  c.setCursorVisible(false);
  c.moveCursor(kDriveNotReadyAt.row, kDriveNotReadyAt.column);
  c.writeText(std::string(kDriveNotReadyWidth, ' '));
  for (int row = kCorrectAt.row; row <= kReturnKeyAt.row; ++row) {
    c.moveCursor(row, kReturnKeyAt.column);
    c.writeLine(std::string(kAdviceWidth, ' '));
  }
  c.announce("trying the disk again");
}

[[noreturn]] void terminate(Game& game) {
  Console& c = game.console;
  c.beep();
  c.moveCursor(kUndefinedErrorAt.row, kUndefinedErrorAt.column);
  c.writeLine("UNDEFINED ERROR, terminating program");
  c.announce("undefined error, terminating program");
  c.pace(kUndefinedErrorPause_s);
  c.clearPage();
  endProgram(game, kUndefinedErrorStatus);
}

}  // namespace

void handleRunError(Game& game, FailureKind kind) {
  if (kind == FailureKind::DriveNotReady) {
    askForDrive(game);
    return;
  }
  terminate(game);
}

}  // namespace zorvana
