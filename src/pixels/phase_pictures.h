// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The pictures of the page in view, one for each blink phase it shows, each drawn
// once; and what showing the next changes of the picture in view, in cells. So a
// turn of the cursor costs its one cell, and a page that did not change, nothing.
#include <array>
#include <optional>
#include <vector>

#include "console/shown_frame.h"
#include "console/text_screen.h"
#include "pixels/blink_timing.h"
#include "pixels/picture_changes.h"
#include "pixels/screen_image.h"

namespace zorvana::pixels {

class PhasePictures {
 public:
  struct Change {
    const ScreenImage& picture;           // the picture now in view, whole
    const std::vector<PixelRect>& parts;  // where it differs from the one before, until the next show
  };

  // What to show of the screen's shown page, as `frame` tells it, at `phase` (as
  // blinkPhaseAt gives it): nothing when the picture in view is that already.
  std::optional<Change> show(const TextScreen& screen, const ShownFrame& frame, BlinkPhase phase);
  // What to show of the page last shown, at another phase: a wait needs no screen.
  std::optional<Change> show(BlinkPhase phase);
  // The frame of the page in view, or nothing before the first.
  [[nodiscard]] const std::optional<ShownFrame>& frame() const { return frame_; }
  // When the picture in view next changes by itself, at the card's next blink turn;
  // never (infinity) when nothing on it blinks.
  [[nodiscard]] double nextChange_s(double now_s) const;
  // How many pictures have been drawn so far.
  [[nodiscard]] int picturesDrawn() const { return picturesDrawn_; }

 private:
  struct View {
    Page page{};
    int columns = 80;
    CursorView cursor;
    bool textBlinks = false;
    friend bool operator==(const View&, const View&) = default;
  };
  static constexpr std::size_t kPhases = 4;
  static View viewOf(const TextScreen& screen, const ShownFrame& frame);
  // The phase as it shows on this page: where nothing blinks, every phase is one.
  static std::size_t phaseIndex(const View& view, BlinkPhase phase);
  static BlinkPhase drawnPhase(std::size_t index) { return BlinkPhase{(index & 2U) != 0, (index & 1U) != 0}; }
  const ScreenImage& picture(std::size_t index);
  // Turns `image`, the picture of `before` at phase `beforeIndex`, into that of the
  // view in view at `index`, cell by cell: the blocks it changed.
  std::vector<PixelRect> redrawChangedCells(const View& before, std::size_t beforeIndex, std::size_t index,
                                            ScreenImage& image) const;

  std::optional<View> view_;
  // Which screen the view was taken from, at which revision: the same again is the same view.
  const TextScreen* screen_ = nullptr;
  std::optional<ShownFrame> frame_;
  std::array<std::optional<ScreenImage>, kPhases> pictures_;
  // The parts that differ between the pictures of two phases, once worked out.
  std::array<std::array<std::optional<std::vector<PixelRect>>, kPhases>, kPhases> between_;
  std::optional<std::size_t> shownPhase_;
  // The parts that differ between a new page's first picture and the one before it.
  std::vector<PixelRect> parts_;
  int picturesDrawn_ = 0;
};

}  // namespace zorvana::pixels
