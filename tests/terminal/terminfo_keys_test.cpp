// SPDX-License-Identifier: GPL-2.0-or-later
// The keys that a terminal's description names, the keypad's extended names included.
#include "terminal/terminfo_keys.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>

#include "console/keys.h"

namespace zorvana::terminal {
namespace {

TEST(TerminfoKeys, XtermsKeypadDigitsAreFoundByTheirExtendedNames) {
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int error = 0;
  ASSERT_EQ(setupterm("xterm", nowhere, &error), OK) << "no description of xterm";
  const std::vector<KeyBinding> bindings = terminfoKeyBindings();
  const auto has = [&](const std::string& sequence, Key key) {
    return std::any_of(bindings.begin(), bindings.end(),
                       [&](const KeyBinding& b) { return b.sequence == sequence && b.key == key; });
  };
  EXPECT_TRUE(has("\x1bOx", Key::Up));     // ka2, keypad 8
  EXPECT_TRUE(has("\x1bOt", Key::Left));   // kb1, keypad 4
  EXPECT_TRUE(has("\x1bOv", Key::Right));  // kb3, keypad 6
  EXPECT_TRUE(has("\x1bOr", Key::Down));   // kc2, keypad 2
  EXPECT_TRUE(has("\x1b[18~", Key::F7));
  EXPECT_TRUE(has("\x1bOA", Key::Up));  // the cursor keys in the keypad mode the game sets
  del_curterm(cur_term);
  close(nowhere);
}

}  // namespace
}  // namespace zorvana::terminal
