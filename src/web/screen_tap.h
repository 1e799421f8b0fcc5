// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A tap on the page's canvas as the game's tap: where on the screen it fell. What it
// means (a tile to slide, or nothing) is the game's to decide, from its board.
#include <optional>

#include "console/keys.h"
#include "console/text_screen.h"

namespace zorvana::web {

// The place, in half cells, of a tap at pixel (x, y) of the screen's 640x400
// picture; nothing for a tap outside it.
[[nodiscard]] std::optional<Tap> tapAt(const TextScreen& screen, int x, int y);

}  // namespace zorvana::web
