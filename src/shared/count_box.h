// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The score in the COUNT box: every move counts 1 and every peeked letter 5.
#include <cstdint>
#include <limits>

#include "console/console.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {

// Past the largest count the score stays there rather than turning negative and
// beating every record.
[[nodiscard]] constexpr std::int16_t scorePlus(std::int16_t score, int points) {
  constexpr int kLargest = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(score > kLargest - points ? kLargest : score + points);
}

// Leaves the colours red on black and the cursor after the count.
inline void drawCountBox(Console& c, std::int16_t score) {
  c.setColors(color::kRed, color::kBlack);
  c.moveCursor(layout::kCount.row, layout::kCount.column);
  c.writeNumber(score, 4);
}

}  // namespace zorvana
