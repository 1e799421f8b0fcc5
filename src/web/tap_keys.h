#pragma once
// A tap on the screen as a key: a tile beside the blank slides into it, as the
// arrow in the tile's direction of travel would make it.
#include <optional>
#include <string>

#include "console/text_screen.h"

namespace zorvana::web {

// The arrow for a tap at pixel (x, y) of the 640x400 picture of `screen`, or
// nothing when the tap is not on a tile next to the blank. The blank is where the
// game keeps it during play: left of the cursor.
[[nodiscard]] std::optional<std::string> arrowForTap(const TextScreen& screen, int x, int y);

}  // namespace zorvana::web
