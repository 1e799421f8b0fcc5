// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every key the game knows, and a few it does not, for runs that type at random.
#include <array>
#include <string>

#include "console/keys.h"

namespace zorvana::testing {

inline const std::array<std::string, 30>& everyKey() {
  static const std::array<std::string, 30> table{
      keys::kUp,        keys::kDown,      keys::kLeft,   keys::kRight,      keys::kF1,
      keys::kF2,        keys::kF3,        keys::kF4,     keys::kF5,         keys::kF6,
      keys::kF7,        keys::kF8,        keys::kF9,     keys::kF10,        keys::kF11,
      keys::kF12,       keys::kEsc,       keys::kEnter,  keys::kSpace,      keys::plain('A'),
      keys::plain('a'), keys::plain('7'), keys::kHome,   keys::kEnd,        keys::kPageUp,
      keys::kPageDown,  keys::kInsert,    keys::kDelete, keys::plain('\0'), keys::plain('\x7f')};
  return table;
}

}  // namespace zorvana::testing
