// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The events the page hands the game as lines of text, "kind\tfirst\tsecond\tthird"
// (a key with its code, its key name and its modifiers; a tap at a pixel; the player's
// "again"), read into their fields.
#include <string_view>

#include "console/pc_keys.h"

namespace zorvana::web {

struct PageEvent {
  std::string_view kind;
  std::string_view first;
  std::string_view second;
  std::string_view third;
};

// The fields of `text`, which it must outlive; fields it lacks are empty.
[[nodiscard]] PageEvent pageEventOf(std::string_view text);
// A field holding a whole number (a tap's pixel); -1 for anything else, which no
// pixel of the screen is.
[[nodiscard]] int wholeNumberOf(std::string_view field);
// The modifiers a key event names: "shift", "ctrl", "alt", by commas.
[[nodiscard]] keys::Held heldIn(std::string_view names);

}  // namespace zorvana::web
