// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys of a browser's keyboard as the game's keys: the key's place on the
// keyboard (KeyboardEvent.code) decides for the arrows, the keypad and the
// function keys, the character it types (KeyboardEvent.key) for the rest.
#include <optional>
#include <string_view>

#include "console/pc_keys.h"

namespace zorvana::web {

// The game's key, or nothing for a key that types nothing on the PC (Shift
// alone, Caps Lock, media keys). Any other key the game does not know is the
// unknown key, which the game answers with its warning, as in the terminal. Shift,
// Ctrl and Alt held make a function key another key, as on the PC.
[[nodiscard]] std::optional<Key> gameKeyFor(std::string_view code, std::string_view key,
                                            keys::Held held = {});

}  // namespace zorvana::web
