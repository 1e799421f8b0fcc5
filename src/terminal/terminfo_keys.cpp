// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/terminfo_keys.h"

#include <curses.h>
#include <term.h>

#include <string>
#include <utility>

#include "console/keys.h"

namespace zorvana::terminal {

std::vector<KeyBinding> terminfoKeyBindings() {
  using namespace keys;  // NOLINT(google-build-using-namespace): a table of key names
  // The keypad's 8, 4, 6 and 2 come from extended names (ka2, kb1, kb3, kc2), which
  // only the descriptions of xterm-like terminals carry.
  const std::vector<std::pair<const char*, std::string>> names = {
      {"kf1", kF1},       {"kf2", kF2},       {"kf3", kF3},     {"kf4", kF4},     {"kf5", kF5},
      {"kf6", kF6},       {"kf7", kF7},       {"kf8", kF8},     {"kf9", kF9},     {"kf10", kF10},
      {"kf11", kF11},     {"kf12", kF12},     {"kcuu1", kUp},   {"kcud1", kDown}, {"kcub1", kLeft},
      {"kcuf1", kRight},  {"khome", kHome},   {"kend", kEnd},   {"kpp", kPageUp}, {"knp", kPageDown},
      {"kich1", kInsert}, {"kdch1", kDelete}, {"kent", kEnter}, {"ka1", kHome},   {"ka3", kPageUp},
      {"kc1", kEnd},      {"kc3", kPageDown}, {"ka2", kUp},     {"kb1", kLeft},   {"kb3", kRight},
      {"kc2", kDown},
  };
  std::vector<KeyBinding> bindings;
  for (const auto& [name, key] : names) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the C interface takes a plain char*
    const char* sequence = tigetstr(const_cast<char*>(name));
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;  // NOLINT
    bindings.push_back({sequence, key});
  }
  return bindings;
}

}  // namespace zorvana::terminal
