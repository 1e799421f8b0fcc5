// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/cell_presenter.h"

#include <limits>

namespace zorvana::terminal {

// Renders the shown page at the screen's current size and sends it on only when something differs
// from the last picture. Presenting, catching up and repainting all end in draw, which keeps the
// picture and blink phase that later calls compare against. Before the first present there is no
// page, so the other calls draw nothing.
void CellPresenter::present(const TextScreen& screen, const ShownFrame& frame, double now_s) {
  const bool samePicture = lastPicture_ && shown_ == &screen && frame_ && frame_->revision == frame.revision;
  shown_ = &screen;
  frame_ = frame;
  if (samePicture) {
    catchUp(now_s);
  } else {
    draw(now_s, false);
  }
}

void CellPresenter::catchUp(double now_s) {
  // Several calls within one blink phase render nothing.
  if (blinkingInView() && textBlinkAt(now_s) != lastBlink_) draw(now_s, false);
}

double CellPresenter::nextChange_s(double now_s) const {
  return blinkingInView() ? frame_->nextChange_s(now_s, kTerminalBlinkTurns)
                          : std::numeric_limits<double>::infinity();
}

void CellPresenter::repaint(double now_s) {
  if (shown_ != nullptr) draw(now_s, true);
}

void CellPresenter::draw(double now_s, bool repaint) {
  const TextBlink blink = textBlinkAt(now_s);
  TerminalPicture picture = renderPicture(*shown_, screen_.size(), blink);
  const TerminalPicture* before = repaint || !lastPicture_ ? nullptr : &*lastPicture_;
  const std::vector<CellChange> changes = changedCells(before, picture);
  // The cursor can move while no cell changes. A null `before` must be tested first, as the last
  // test dereferences it.
  if (before == nullptr || !changes.empty() || !(picture.cursor == before->cursor)) {
    screen_.draw(changes, picture, repaint);
  }
  // `before` points into lastPicture_, so this replacement has to follow the comparison.
  lastPicture_ = std::move(picture);
  lastBlink_ = blink;
}

}  // namespace zorvana::terminal
