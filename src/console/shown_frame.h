// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the console hands a back end with the page it shows: which page, how far it
// has changed, and whether anything on it blinks. A back end need not look through the
// page to know whether a blink turn changes the picture, or when to wake for it.
#include <cstdint>

#include "console/text_screen.h"

namespace zorvana {

// The first moment after a time at which a back end's blinking turns over.
using NextBlinkTurn = double (*)(double time_s);

struct ShownFrame {
  int page = 0;
  // The screen's revision: the same revision of the same screen is the same picture.
  std::uint64_t revision = 0;
  bool textBlinks = false;   // a cell of the shown page has the blinking attribute
  bool cursorShows = false;  // the cursor is visible, and blinks

  [[nodiscard]] bool blinks() const { return textBlinks || cursorShows; }
  // When the picture next changes by itself, at a turn of the blinking as `nextTurn`
  // times it; never (infinity) when nothing on the page blinks.
  [[nodiscard]] double nextChange_s(double now_s, NextBlinkTurn nextTurn) const;
  friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
};

[[nodiscard]] ShownFrame shownFrameOf(const TextScreen& screen);

}  // namespace zorvana
