// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/phase_pictures.h"

#include <array>
#include <cstring>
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
    renderPage(view_->page, view_->columns, view_->cursor, drawnPhase(index), *picture);
    ++picturesDrawn_;
  }
  return *picture;
}

std::vector<PixelRect> PhasePictures::redrawChangedCells(const View& before, std::size_t beforeIndex,
                                                         std::size_t index, ScreenImage& image) const {
  const BlinkPhase beforePhase = drawnPhase(beforeIndex);
  const BlinkPhase phase = drawnPhase(index);
  const int blocksPerCell = view_->columns == 40 ? 2 : 1;
  constexpr std::size_t kLineBytes = std::size_t{kBlockWidth_px} * 4;
  // Where a line of a block starts in the picture, and in `was`.
  const auto inPicture = [&](int blockRow, int blockColumn, int line) {
    const int y = (blockRow * kBlockHeight_px) + line;
    const int x = blockColumn * kBlockWidth_px;
    return image.rgba.data() + (static_cast<std::size_t>((y * kImageWidth) + x) * 4);
  };
  // A cell's pixels as they were, to tell whether drawing it anew changed any.
  std::array<std::uint8_t, std::size_t{2} * kBlockHeight_px * kLineBytes> was{};
  const auto inWas = [&](int block, int line) {
    const int lineIndex = (block * kBlockHeight_px) + line;
    return was.data() + (static_cast<std::size_t>(lineIndex) * kLineBytes);
  };
  ChangedBlocks changed{};
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kBlockColumns / blocksPerCell; ++column) {
      if (cellLooksAlike(before.page, before.cursor, beforePhase, view_->page, view_->cursor, phase, row,
                         column)) {
        continue;
      }
      const int firstBlock = column * blocksPerCell;
      for (int block = 0; block < blocksPerCell; ++block) {
        for (int line = 0; line < kBlockHeight_px; ++line) {
          std::memcpy(inWas(block, line), inPicture(row, firstBlock + block, line), kLineBytes);
        }
      }
      renderCell(view_->page, view_->columns, view_->cursor, phase, row, column, image);
      for (int block = 0; block < blocksPerCell; ++block) {
        bool differs = false;
        for (int line = 0; line < kBlockHeight_px && !differs; ++line) {
          differs =
              std::memcmp(inWas(block, line), inPicture(row, firstBlock + block, line), kLineBytes) != 0;
        }
        const int blockColumn = firstBlock + block;
        changed.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(blockColumn)) = differs;
      }
    }
  }
  return rectsOf(changed);
}

double PhasePictures::nextChange_s(double now_s) const {
  return frame_ ? frame_->nextChange_s(now_s, kVgaBlinkTurns) : std::numeric_limits<double>::infinity();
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
  // A new page. Most differ from the one in view in a few cells (the clock's second):
  // its picture is that one with those cells drawn again; the other phases' are drawn
  // when they are needed.
  std::optional<ScreenImage> before;
  if (shownPhase_) before = std::move(pictures_.at(*shownPhase_));
  const std::optional<std::size_t> beforeIndex = shownPhase_;
  const std::optional<View> viewBefore = view_;
  pictures_ = {};
  between_ = {};
  view_ = view;
  const std::size_t index = phaseIndex(*view_, phase);
  shownPhase_ = index;
  if (before && viewBefore->columns == view_->columns) {
    parts_ = redrawChangedCells(*viewBefore, *beforeIndex, index, *before);
    pictures_.at(index) = std::move(before);
    ++picturesDrawn_;
    if (parts_.empty()) return std::nullopt;
    return Change{*pictures_.at(index), parts_};
  }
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
