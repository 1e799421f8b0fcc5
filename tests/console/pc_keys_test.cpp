// SPDX-License-Identifier: GPL-2.0-or-later
// Which PC key a key with Shift, Ctrl or Alt is: the one table that the window, the
// browser and the terminal all read.
#include "console/pc_keys.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace zorvana::keys {
namespace {

// Runs pcKeyFor over a table of a key, the modifiers held with it and the PC key expected, naming
// the row on a mismatch. Function keys change code with a modifier, Alt taking precedence over
// Ctrl and Ctrl over Shift. The arrow and editing keys in the table ignore Shift but become
// Key::Unknown with Ctrl or Alt, and Esc stays as it is.
TEST(PcKeys, ModifiersMakeAFunctionKeyAnotherKeyAndLeaveTheArrowsToShift) {
  struct Case {
    const char* what = nullptr;
    Key key = Key::F1;
    Held held;
    Key pcKey;
  };
  // For F1 to F10 the expected codes follow the key's number n: 83 + n with Shift, 93 + n with
  // Ctrl and 103 + n with Alt, so Shift+F7 is 90. F11 and F12 lie outside that run and need rows
  // of their own. Designated initializers must follow declaration order, so their order says
  // nothing about precedence.
  const Case cases[] = {
      {"F7", Key::F7, {}, Key::F7},
      {"Shift+F7 does not start a puzzle", Key::F7, {.shift = true}, Key::extended(90)},
      {"Ctrl+F7", Key::F7, {.ctrl = true}, Key::extended(100)},
      {"Alt+F1", Key::F1, {.alt = true}, Key::extended(104)},
      {"Shift+F10", Key::F10, {.shift = true}, Key::extended(93)},
      {"Ctrl+Shift+F2 goes by Ctrl", Key::F2, {.shift = true, .ctrl = true}, Key::extended(95)},
      {"Alt+Ctrl+F2 goes by Alt", Key::F2, {.ctrl = true, .alt = true}, Key::extended(105)},
      {"F11", Key::F11, {}, Key::F11},
      {"Shift+F11", Key::F11, {.shift = true}, Key::extended(135)},
      {"Ctrl+F12", Key::F12, {.ctrl = true}, Key::extended(138)},
      {"Alt+F11", Key::F11, {.alt = true}, Key::extended(139)},
      {"Up", Key::Up, {}, Key::Up},
      {"Shift+Left is still Left", Key::Left, {.shift = true}, Key::Left},
      {"Ctrl+Up is none of the game's", Key::Up, {.ctrl = true}, Key::Unknown},
      {"Alt+Down is none of the game's", Key::Down, {.alt = true}, Key::Unknown},
      {"Delete", Key::Delete, {}, Key::Delete},
      {"Shift+PageDown", Key::PageDown, {.shift = true}, Key::PageDown},
      {"Ctrl+Home is none of the game's", Key::Home, {.ctrl = true}, Key::Unknown},
      {"a key no modifier changes here", Key::Esc, {.ctrl = true, .alt = true}, Key::Esc},
  };
  for (const Case& c : cases) EXPECT_EQ(pcKeyFor(c.key, c.held), c.pcKey) << c.what;
}

}  // namespace
}  // namespace zorvana::keys
