// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The signals that end the window game. SDL turns SIGINT and SIGTERM into a quit, which
// ends the game by its rules: a won record is written first. The hang-up that comes
// when the terminal the game was started from is closed, and every other signal that
// would end the program (SIGQUIT, SIGUSR1, ...), become that quit as well; those others
// then take their course once the game has ended (a core for SIGQUIT). A crash of the
// program's own, or a second such signal before the game has ended, ends it at once.
namespace zorvana::window {

// After SDL's video has started, whose own handlers it leans on.
void quitOnEndingSignals();
// The signal to let take its course once the game has ended, or 0.
[[nodiscard]] int signalToFinish();

}  // namespace zorvana::window
