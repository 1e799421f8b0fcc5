// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/terminfo_keys.h"

#include <curses.h>
#include <term.h>

#include <utility>

#include "console/keys.h"

namespace zorvana::terminal {

std::vector<KeyBinding> terminfoKeyBindings() {
  // The keypad's 8, 4, 6 and 2 come from extended names (ka2, kb1, kb3, kc2), which
  // only the descriptions of xterm-like terminals carry.
  const std::vector<std::pair<const char*, Key>> names = {
      {"kf1", Key::F1},       {"kf2", Key::F2},       {"kf3", Key::F3},       {"kf4", Key::F4},
      {"kf5", Key::F5},       {"kf6", Key::F6},       {"kf7", Key::F7},       {"kf8", Key::F8},
      {"kf9", Key::F9},       {"kf10", Key::F10},     {"kf11", Key::F11},     {"kf12", Key::F12},
      {"kcuu1", Key::Up},     {"kcud1", Key::Down},   {"kcub1", Key::Left},   {"kcuf1", Key::Right},
      {"khome", Key::Home},   {"kend", Key::End},     {"kpp", Key::PageUp},   {"knp", Key::PageDown},
      {"kich1", Key::Insert}, {"kdch1", Key::Delete}, {"kent", Key::Enter},   {"ka1", Key::Home},
      {"ka3", Key::PageUp},   {"kc1", Key::End},      {"kc3", Key::PageDown}, {"ka2", Key::Up},
      {"kb1", Key::Left},     {"kb3", Key::Right},    {"kc2", Key::Down},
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
