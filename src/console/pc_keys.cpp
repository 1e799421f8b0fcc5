// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/pc_keys.h"

#include <algorithm>
#include <array>

#include "console/keys.h"

namespace zorvana::keys {
namespace {

// The PC's function keys: plain, with Shift, with Ctrl, with Alt.
struct FunctionKeys {
  Key plain, shift, ctrl, alt;
};
constexpr std::array<FunctionKeys, 12> kFunctionKeys = {{
    {Key::F1, Key::extended(84), Key::extended(94), Key::extended(104)},
    {Key::F2, Key::extended(85), Key::extended(95), Key::extended(105)},
    {Key::F3, Key::extended(86), Key::extended(96), Key::extended(106)},
    {Key::F4, Key::extended(87), Key::extended(97), Key::extended(107)},
    {Key::F5, Key::extended(88), Key::extended(98), Key::extended(108)},
    {Key::F6, Key::extended(89), Key::extended(99), Key::extended(109)},
    {Key::F7, Key::extended(90), Key::extended(100), Key::extended(110)},
    {Key::F8, Key::extended(91), Key::extended(101), Key::extended(111)},
    {Key::F9, Key::extended(92), Key::extended(102), Key::extended(112)},
    {Key::F10, Key::extended(93), Key::extended(103), Key::extended(113)},
    {Key::F11, Key::extended(135), Key::extended(137), Key::extended(139)},
    {Key::F12, Key::extended(136), Key::extended(138), Key::extended(140)},
}};

constexpr std::array<Key, 10> kEditingKeys = {
    Key::Up,  Key::Down,   Key::Left,     Key::Right,  Key::Home,
    Key::End, Key::PageUp, Key::PageDown, Key::Insert, Key::Delete,
};

struct KeypadKey {
  char printed = 0;
  Key key;
};
constexpr std::array<KeypadKey, 10> kKeypadWithNumLockOff = {{
    {'8', Key::Up},
    {'2', Key::Down},
    {'4', Key::Left},
    {'6', Key::Right},
    {'7', Key::Home},
    {'1', Key::End},
    {'9', Key::PageUp},
    {'3', Key::PageDown},
    {'0', Key::Insert},
    {'.', Key::Delete},
}};

}  // namespace

std::optional<Key> keypadKeyWithNumLockOff(char printed) {
  for (const KeypadKey& k : kKeypadWithNumLockOff) {
    if (k.printed == printed) return k.key;
  }
  return std::nullopt;
}

Key pcKeyFor(Key key, Held held) {
  for (const FunctionKeys& function : kFunctionKeys) {
    if (function.plain != key) continue;
    // With more than one held, the PC goes by Alt, then Ctrl, then Shift.
    if (held.alt) return function.alt;
    if (held.ctrl) return function.ctrl;
    if (held.shift) return function.shift;
    return function.plain;
  }
  // Shift leaves the arrows and the editing keys as they are; with Ctrl or Alt they
  // give the PC codes of their own, none of which the game knows.
  const bool editing = std::find(kEditingKeys.begin(), kEditingKeys.end(), key) != kEditingKeys.end();
  if (editing && (held.ctrl || held.alt)) return Key::Unknown;
  return key;
}

}  // namespace zorvana::keys
