// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/error_handler.h"

#include <string>

#include "console/keys.h"
#include "game/game_flow.h"
#include "shared/tones.h"

namespace zorvana {
namespace {

// Long enough to read the message before the page is cleared.
constexpr double kUndefinedErrorPause_s = 2.0;

void askForDrive(Game& game) {
  Console& c = game.console;
  play(c, tones::kDriveAlarm);
  c.moveCursor(1, 26);
  c.writeLine("DISK NOT READY");
  c.moveCursor(2, 30);
  c.writeLine("CORRECT");
  c.moveCursor(3, 30);
  c.writeText("and type");
  c.moveCursor(4, 29);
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
  c.moveCursor(1, 26);
  c.writeText(std::string(14, ' '));
  for (int row = 2; row <= 4; ++row) {
    c.moveCursor(row, 29);
    c.writeLine(std::string(10, ' '));
  }
}

[[noreturn]] void terminate(Game& game) {
  Console& c = game.console;
  c.beep();
  c.moveCursor(1, 1);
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
