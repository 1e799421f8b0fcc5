// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The signals that end a program by default and that a game has no use for: each
// front end lets the game end by its rules first (writing the records of a win), then
// lets the signal take its course, unless the program's own fault raised it.
#include <csignal>
#include <vector>

namespace zorvana::host {

// Every signal whose default is to end the program, less SIGINT, SIGTERM and SIGHUP
// (which each front end answers in its own way), the job-control ones, SIGPIPE and
// SIGXFSZ (ignored, so that a write they would stop fails as a file operation) and
// SIGKILL, which cannot be caught; with the real-time ones.
[[nodiscard]] std::vector<int> endingSignals();

// Whether the signal comes from a fault of the program's own (a crash, abort()), after
// which its state may be broken, rather than from another process, a timer or a limit.
// Async-signal-safe.
[[nodiscard]] bool raisedByOwnFault(int signal, const siginfo_t* info);

// Lets `signal` take its course, as it would have with no handler: for once the game
// has ended by its rules. Should the process not feel it, it ends with the status a
// shell would report for it.
[[noreturn]] void endBySignal(int signal);

}  // namespace zorvana::host
