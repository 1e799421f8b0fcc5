// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/phase_pictures.h"

#include <algorithm>

namespace zorvana::pixels {

PhasePictures::View PhasePictures::viewOf(const TextScreen& screen) {
  View view{.page = screen.page(screen.shownPage()),
            .columns = screen.width(),
            .cursor = {.visible = screen.cursorVisible(),
                       .row = screen.cursorRow(),
                       .column = screen.cursorColumn(),
                       .shape = screen.cursorShape()}};
  view.textBlinks = std::any_of(view.page.begin(), view.page.end(), [&](const auto& row) {
    return std::any_of(row.begin(), row.begin() + view.columns,
                       [](const Cell& cell) { return cell.attribute.blink; });
  });
  return view;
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

std::optional<PhasePictures::Change> PhasePictures::show(const TextScreen& screen, BlinkPhase phase) {
  const View view = viewOf(screen);
  const std::size_t index = phaseIndex(view, phase);
  if (view_ && view == *view_) {
    if (shownPhase_ == index) return std::nullopt;
    auto& between = between_.at(*shownPhase_).at(index);
    if (!between) between = changedRects(picture(*shownPhase_).rgba, picture(index).rgba);
    shownPhase_ = index;
    parts_ = *between;
    return Change{picture(index), parts_};
  }
  // A new page: its pictures drawn anew, the first compared with the one in view.
  std::optional<ScreenImage> before;
  if (shownPhase_) before = std::move(pictures_.at(*shownPhase_));
  pictures_ = {};
  between_ = {};
  view_ = view;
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
