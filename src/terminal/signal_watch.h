// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The signals that concern a game in a terminal. A handler only notes the signal and
// wakes the wait through a pipe; the work is done by the back end at its next wait.
// So too for every other signal that would end the program (one the game has no use
// for, such as SIGQUIT or SIGUSR1): the game ends at its next wait, writing the
// records of a win first, and the signal then takes its course. A crash of the game's
// own, or a second such signal before the game has ended, puts the terminal back at
// once, with async-signal-safe calls only, and the signal takes its course there.
// SIGPIPE and SIGXFSZ are ignored: a write they would have stopped fails instead, as
// a file operation.
#include <termios.h>

#include <atomic>
#include <cstddef>
#include <string>

namespace zorvana::terminal {

enum class SignalEvent : unsigned {
  Interrupt = 1U << 0U,
  Terminate = 1U << 1U,
  HangUp = 1U << 2U,
  Suspend = 1U << 3U,
  Continue = 1U << 4U,
  Resize = 1U << 5U,
  Ending = 1U << 6U,  // one of host::endingSignals(); endingSignal() tells which
};

[[nodiscard]] inline bool has(unsigned events, SignalEvent event) {
  return (events & static_cast<unsigned>(event)) != 0;
}

// Standard error as the game holds it while it owns the terminal (see ErrorCapture):
// where it goes back to, the pipe it is held in, and the bytes already taken from it.
struct HeldErrors {
  int savedFd = -1;
  int pipeFd = -1;
  const char* kept = nullptr;
  const std::atomic<std::size_t>* keptLength = nullptr;
};

// The handlers of one process: signals reach a process, not an object, so their
// state is the one thing kept outside the game.
class SignalWatch {
 public:
  // When a signal ends the program, `savedModes` are restored on `inputFd` and the
  // reset bytes (set once the terminal's description is known) written to `outputFd`.
  SignalWatch(const termios& savedModes, int inputFd, int outputFd);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable whenever a signal is waiting to be handled.
  [[nodiscard]] int wakeFd() const;
  // The signals that came since the last call, as SignalEvent bits.
  unsigned takeEvents();
  // The first of host::endingSignals() that has come, or 0.
  [[nodiscard]] int endingSignal() const;
  // Stops the process as Ctrl-Z asks; returns once it is continued.
  void stopProcess();
  void setResetBytes(const std::string& resetBytes);
  // Whether an ending signal puts the terminal back (not while it is given back to the shell).
  void setRestoreOnCrash(bool restore);
  // Where standard error goes back to when a signal ends the program, and what was
  // held from it, which is written there once the terminal is back.
  void setHeldErrors(const HeldErrors& held);
};

}  // namespace zorvana::terminal
