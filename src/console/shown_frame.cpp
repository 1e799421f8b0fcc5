// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/shown_frame.h"

#include <algorithm>
#include <limits>

namespace zorvana {

// Finds out whether anything on the shown page blinks and when that blinking next turns over.
// shownFrameOf looks through the cells, and nextChange_s then works from the two flags alone,
// taking the earlier of the turns that apply.
double ShownFrame::nextChange_s(double now_s, const BlinkTurns& turns) const {
  double next_s = std::numeric_limits<double>::infinity();
  if (textBlinks && turns.text != nullptr) next_s = turns.text(now_s);
  if (cursorShows && turns.cursor != nullptr) next_s = std::min(next_s, turns.cursor(now_s));
  return next_s;
}

ShownFrame shownFrameOf(const TextScreen& screen) {
  const Page& page = screen.page(screen.shownPage());
  // Only the columns in use: a page of 40 keeps whatever lies beyond them unseen.
  const bool textBlinks = std::any_of(page.begin(), page.end(), [&](const auto& row) {
    // The width is 40 or 80 and a row holds 80 cells, so this end stays inside the row.
    return std::any_of(row.begin(), row.begin() + screen.width(),
                       [](const Cell& cell) { return cell.attribute.blink; });
  });
  return {.page = screen.shownPage(),
          .revision = screen.revision(),
          .textBlinks = textBlinks,
          .cursorShows = screen.cursorVisible()};
}

}  // namespace zorvana
