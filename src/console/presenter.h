// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What one kind of screen (pixels, a terminal's cells) makes of a page: it turns the
// page and its frame into output for its port, and says when that output next changes
// by itself (a turn of the blinking). How the output reaches the screen is the port's.
#include "console/shown_frame.h"
#include "console/text_screen.h"

namespace zorvana {

class Presenter {
 public:
  virtual ~Presenter() = default;

  // Shows the screen's page as `frame` tells it, at now_s on the monotonic clock; only
  // what differs from the output before is sent.
  virtual void present(const TextScreen& screen, const ShownFrame& frame, double now_s) = 0;
  // Brings the page last shown to now_s: the blinking in its phase then.
  virtual void catchUp(double now_s) = 0;
  // When the output next changes by itself, or infinity.
  [[nodiscard]] virtual double nextChange_s(double now_s) const = 0;
};

}  // namespace zorvana
