// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page as a terminal's cells: the shown page turned into glyphs and colours at the
// terminal's size, with the program's own blinking of blinking characters, and only
// the cells that changed sent on. The terminal blinks the cursor itself.
#include <optional>
#include <vector>

#include "console/presenter.h"
#include "terminal/picture.h"

namespace zorvana::terminal {

// Where the cells go: a port that puts cells on a terminal.
class CellScreen {
 public:
  virtual ~CellScreen() = default;
  [[nodiscard]] virtual TerminalSize size() const = 0;
  // Sends the changed cells and the cursor; `repaint` clears and sends everything, for
  // a terminal whose contents are unknown. `picture` is the whole of what they are of.
  virtual void draw(const std::vector<CellChange>& changes, const TerminalPicture& picture, bool repaint) = 0;
};

// What the program blinks on a terminal: its blinking characters, never the cursor.
inline constexpr BlinkTurns kTerminalBlinkTurns{.text = nextTextBlinkTurn_s};

class CellPresenter final : public Presenter {
 public:
  explicit CellPresenter(CellScreen& screen) : screen_(screen) {}

  void present(const TextScreen& screen, const ShownFrame& frame, double now_s) override;
  void catchUp(double now_s) override;
  [[nodiscard]] double nextChange_s(double now_s) const override;

  // Sends the page last shown again, whole, for a terminal whose contents are unknown
  // (after a resize or a suspension).
  void repaint(double now_s);
  // Whether the terminal is too small for the page, and a notice shows in its place.
  [[nodiscard]] bool showsNotice() const { return lastPicture_ && lastPicture_->notice; }

 private:
  // Whether blinking characters are in view, whose turns change the picture.
  [[nodiscard]] bool blinkingInView() const { return frame_ && frame_->textBlinks && !showsNotice(); }
  void draw(double now_s, bool repaint);

  CellScreen& screen_;
  // The page last shown: the console keeps it alive for as long as the game runs.
  const TextScreen* shown_ = nullptr;
  std::optional<ShownFrame> frame_;
  std::optional<TerminalPicture> lastPicture_;
  TextBlink lastBlink_ = TextBlink::Shown;
};

}  // namespace zorvana::terminal
