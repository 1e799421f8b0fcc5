// SPDX-License-Identifier: GPL-2.0-or-later
// Which PC key a key with Shift, Ctrl or Alt is: the one table that the window, the
// browser and the terminal all read.
#include "console/pc_keys.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace zorvana::keys {
namespace {

TEST(PcKeys, ModifiersMakeAFunctionKeyAnotherKeyAndLeaveTheArrowsToShift) {
  struct Case {
    const char* what;
    NamedKey key;
    Held held;
    std::string pcKey;
  };
  const Case cases[] = {
      {"F7", NamedKey::F7, {}, kF7},
      {"Shift+F7 does not start a puzzle", NamedKey::F7, {.shift = true}, extended(90)},
      {"Ctrl+F7", NamedKey::F7, {.ctrl = true}, extended(100)},
      {"Alt+F1", NamedKey::F1, {.alt = true}, extended(104)},
      {"Shift+F10", NamedKey::F10, {.shift = true}, extended(93)},
      {"Ctrl+Shift+F2 goes by Ctrl", NamedKey::F2, {.shift = true, .ctrl = true}, extended(95)},
      {"Alt+Ctrl+F2 goes by Alt", NamedKey::F2, {.ctrl = true, .alt = true}, extended(105)},
      {"F11", NamedKey::F11, {}, kF11},
      {"Shift+F11", NamedKey::F11, {.shift = true}, extended(135)},
      {"Ctrl+F12", NamedKey::F12, {.ctrl = true}, extended(138)},
      {"Alt+F11", NamedKey::F11, {.alt = true}, extended(139)},
      {"Up", NamedKey::Up, {}, kUp},
      {"Shift+Left is still Left", NamedKey::Left, {.shift = true}, kLeft},
      {"Ctrl+Up is none of the game's", NamedKey::Up, {.ctrl = true}, kUnknown},
      {"Alt+Down is none of the game's", NamedKey::Down, {.alt = true}, kUnknown},
      {"Delete", NamedKey::Delete, {}, kDelete},
      {"Shift+PageDown", NamedKey::PageDown, {.shift = true}, kPageDown},
  };
  for (const Case& c : cases) EXPECT_EQ(pcKeyFor(c.key, c.held), c.pcKey) << c.what;
}

}  // namespace
}  // namespace zorvana::keys
