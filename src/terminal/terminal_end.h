#pragma once
// The ways a game in a terminal ends from outside: thrown from a wait of the back end
// through the game, which closes its files on the way out.
#include "console/outside_end.h"

namespace zorvana::terminal {

enum class EndReason { Interrupted, Terminated, HungUp, InputClosed };

class TerminalEnd : public OutsideEnd {
 public:
  explicit TerminalEnd(EndReason reason) : OutsideEnd("the terminal ended the game"), reason_(reason) {}
  [[nodiscard]] EndReason reason() const { return reason_; }
  // As a shell reports a program ended by that signal; an input that ends is a plain end.
  [[nodiscard]] int exitStatus() const {
    switch (reason_) {
      case EndReason::Interrupted:
        return 128 + 2;
      case EndReason::Terminated:
        return 128 + 15;
      case EndReason::HungUp:
        return 128 + 1;
      case EndReason::InputClosed:
        break;
    }
    return 0;
  }

 private:
  EndReason reason_;
};

}  // namespace zorvana::terminal
