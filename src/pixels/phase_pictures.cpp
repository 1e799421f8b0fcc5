// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/phase_pictures.h"

#include <limits>

namespace zorvana::pixels {

PhasePictures::View PhasePictures::viewOf(const TextScreen& screen, const ShownFrame& frame) {
  return View{.page = screen.page(frame.page),
              .columns = screen.width(),
              .cursor = {.visible = frame.cursorShows,
                         .row = screen.cursorRow(),
                         .column = screen.cursorColumn(),
                         .shape = screen.cursorShape()},
              .textBlinks = frame.textBlinks};
}

std::size_t PhasePictures::phaseIndex(const View& view, BlinkPhase phase) {
  const bool textLit = !view.textBlinks || phase.textLit;
  const bool cursorLit = !view.cursor.visible || phase.cursorLit;
  return (textLit ? 2U : 0U) + (cursorLit ? 1U : 0U);
}

const ScreenImage& PhasePictures::picture(std::size_t index) {
  auto& picture = pictures_.at(index);
  if (!picture) {
    picture.emplace();
    renderPage(view_->page, view_->columns, view_->cursor, BlinkPhase{(index & 2U) != 0, (index & 1U) != 0},
               *picture);
    ++picturesDrawn_;
  }
  return *picture;
}

double PhasePictures::nextChange_s(double now_s) const {
  return frame_ ? frame_->nextChange_s(now_s, nextBlinkChange_s) : std::numeric_limits<double>::infinity();
}

std::optional<PhasePictures::Change> PhasePictures::show(BlinkPhase phase) {
  if (!view_) return std::nullopt;
  const std::size_t index = phaseIndex(*view_, phase);
  if (shownPhase_ == index) return std::nullopt;
  auto& between = between_.at(*shownPhase_).at(index);
  if (!between) between = changedRects(picture(*shownPhase_).rgba, picture(index).rgba);
  shownPhase_ = index;
  // The parts kept for this pair of phases, not a copy: a wait turns the blinking over
  // and over.
  return Change{picture(index), *between};
}

std::optional<PhasePictures::Change> PhasePictures::show(const TextScreen& screen, const ShownFrame& frame,
                                                         BlinkPhase phase) {
  const bool sameFrame = view_ && screen_ == &screen && frame_ == frame;
  screen_ = &screen;
  frame_ = frame;
  if (sameFrame) return show(phase);
  View view = viewOf(screen, frame);
  // A change that leaves the page as it was (a text written over itself) is no new page.
  if (view_ && view == *view_) return show(phase);
  // A new page: its pictures drawn anew, the first compared with the one in view.
  std::optional<ScreenImage> before;
  if (shownPhase_) before = std::move(pictures_.at(*shownPhase_));
  pictures_ = {};
  between_ = {};
  view_ = view;
  const std::size_t index = phaseIndex(*view_, phase);
  shownPhase_ = index;
  const ScreenImage& now = picture(index);
  if (before) {
    parts_ = changedRects(before->rgba, now.rgba);
    if (parts_.empty()) return std::nullopt;
  } else {
    parts_ = {PixelRect{0, 0, now.width, now.height}};
  }
  return Change{now, parts_};
}

}  // namespace zorvana::pixels
