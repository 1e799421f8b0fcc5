// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game cannot start (for instance a puzzle file that holds no puzzle); the
// message is for the player, on standard error.
#include <stdexcept>

namespace zorvana {

class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorvana
