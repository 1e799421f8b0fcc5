// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every key the game knows, and a few it does not, for runs that type at random.
#include <array>

#include "console/keys.h"

namespace zorvana::testing {

inline const std::array<Key, 30>& everyKey() {
  static const std::array<Key, 30> table{
      Key::Up,     Key::Down,       Key::Left,       Key::Right,      Key::F1,          Key::F2,
      Key::F3,     Key::F4,         Key::F5,         Key::F6,         Key::F7,          Key::F8,
      Key::F9,     Key::F10,        Key::F11,        Key::F12,        Key::Esc,         Key::Enter,
      Key::Space,  Key::plain('A'), Key::plain('a'), Key::plain('7'), Key::Home,        Key::End,
      Key::PageUp, Key::PageDown,   Key::Insert,     Key::Delete,     Key::plain('\0'), Key::plain('\x7f')};
  return table;
}

}  // namespace zorvana::testing
