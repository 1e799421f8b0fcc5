#pragma once
// The signals that concern a game in a terminal. A handler only notes the signal and
// wakes the wait through a pipe; the work is done by the back end at its next wait.
// Crash signals are the exception: their handler puts the terminal back at once,
// with async-signal-safe calls only, and lets the signal take its course.
#include <termios.h>

#include <string>

namespace zorvana::terminal {

enum class SignalEvent : unsigned {
  Interrupt = 1U << 0U,
  Terminate = 1U << 1U,
  HangUp = 1U << 2U,
  Suspend = 1U << 3U,
  Continue = 1U << 4U,
  Resize = 1U << 5U,
};

[[nodiscard]] inline bool has(unsigned events, SignalEvent event) {
  return (events & static_cast<unsigned>(event)) != 0;
}

// The handlers of one process: signals reach a process, not an object, so their
// state is the one thing kept outside the game.
class SignalWatch {
 public:
  // When the program crashes, `savedModes` are restored on `inputFd` and the reset
  // bytes (set once the terminal's description is known) written to `outputFd`.
  SignalWatch(const termios& savedModes, int inputFd, int outputFd);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable whenever a signal is waiting to be handled.
  [[nodiscard]] int wakeFd() const;
  // The signals that came since the last call, as SignalEvent bits.
  unsigned takeEvents();
  // Stops the process as Ctrl-Z asks; returns once it is continued.
  void stopProcess();
  void setResetBytes(const std::string& resetBytes);
  // Whether a crash puts the terminal back (not while it is given back to the shell).
  void setRestoreOnCrash(bool restore);
};

}  // namespace zorvana::terminal
