// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the console hands a back end with the page it shows: which page, how far it
// has changed, and what on it blinks: its text, its cursor, or both. A back end need
// not look through the page to know whether a blink turn changes the picture, or when
// to wake for it.
#include <cstdint>

#include "console/text_screen.h"

namespace zorvana {

// The first moment after a time at which a kind of blinking turns over.
using NextBlinkTurn = double (*)(double time_s);

// How a kind of screen times what blinks on it: when its blinking text turns over, and
// when its cursor does. Null for what that screen does not blink by drawing (a terminal
// blinks its cursor by itself).
struct BlinkTurns {
  NextBlinkTurn text = nullptr;
  NextBlinkTurn cursor = nullptr;
};

struct ShownFrame {
  int page = 0;
  // The screen's revision: the same revision of the same screen is the same picture.
  std::uint64_t revision = 0;
  bool textBlinks = false;   // a cell of the shown page has the blinking attribute
  bool cursorShows = false;  // the cursor is visible, and blinks

  // When the picture next changes by itself, at the first turn of what blinks on it as
  // `turns` times it; never (infinity) when nothing on the page blinks that way.
  [[nodiscard]] double nextChange_s(double now_s, const BlinkTurns& turns) const;
  friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
};

[[nodiscard]] ShownFrame shownFrameOf(const TextScreen& screen);

}  // namespace zorvana
