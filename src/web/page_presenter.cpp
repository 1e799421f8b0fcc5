// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/page_presenter.h"

#include "web/browser_calls.h"
#include "web/page_text.h"

namespace zorvana::web {

void PagePresenter::present(const TextScreen& screen, const ShownFrame& frame, double now_s) {
  shown_ = &screen;
  // Only the cells that changed go to the canvas: the clock's second repaints a few
  // cells, a turn of the cursor one, from pictures drawn once for each blink phase.
  const bool newFrame = pixels_.frame() != frame;
  pixels_.present(screen, frame, now_s);
  if (!newFrame) return;
  std::string text = pageTextOf(screen);
  if (text != shownText_) {
    shownText_ = std::move(text);
    zv_show_text(shownText_.c_str());
  }
}

}  // namespace zorvana::web
