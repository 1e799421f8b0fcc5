// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The ways a game in a terminal ends from outside: thrown from a wait of the back end
// through the game, which closes its files on the way out.
#include "console/outside_end.h"

namespace zorvana::terminal {

// Signalled: by a signal the game has no use for, which takes its course once the
// game has ended (SIGQUIT still leaves its core).
enum class EndReason { Interrupted, Terminated, HungUp, InputClosed, Signalled };

class TerminalEnd : public OutsideEnd {
 public:
  explicit TerminalEnd(EndReason reason, int signal = 0)
      : OutsideEnd("the terminal ended the game"), reason_(reason), signal_(signal) {}
  [[nodiscard]] EndReason reason() const { return reason_; }
  // The signal to let take its course once the terminal is back, or 0.
  [[nodiscard]] int signalToFinish() const override { return reason_ == EndReason::Signalled ? signal_ : 0; }
  // As a shell reports a program ended by that signal; an input that ends is a plain end.
  [[nodiscard]] int exitStatus() const override {
    switch (reason_) {
      case EndReason::Interrupted:
        return 128 + 2;
      case EndReason::Terminated:
        return 128 + 15;
      case EndReason::HungUp:
        return 128 + 1;
      case EndReason::Signalled:
        return 128 + signal_;
      case EndReason::InputClosed:
        break;
    }
    return 0;
  }

 private:
  EndReason reason_;
  int signal_;
};

}  // namespace zorvana::terminal
