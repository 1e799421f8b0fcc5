// SPDX-License-Identifier: GPL-2.0-or-later
// The page as a terminal's cells over time: blinking characters turn over by the
// program's own clock and wake the game for it, the cursor (which the terminal blinks)
// never does, a page shown again sends nothing, a repaint sends everything, and a
// terminal too small shows its notice with nothing to wake for.
#include "terminal/cell_presenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zorvana::terminal {
namespace {

// A terminal that keeps what it is sent.
class RecordingCells : public CellScreen {
 public:
  explicit RecordingCells(TerminalSize size) : size_(size) {}
  [[nodiscard]] TerminalSize size() const override { return size_; }
  void draw(const std::vector<CellChange>& changes, const TerminalPicture& /*picture*/,
            bool repaint) override {
    sent.push_back(changes);
    repaints.push_back(repaint);
  }
  std::vector<std::vector<CellChange>> sent;
  std::vector<bool> repaints;

 private:
  TerminalSize size_;
};

// The start prompt's case: "<F7>" blinking at row 5, column 10, the cursor beside it.
TextScreen promptScreen() {
  TextScreen screen;
  screen.moveCursor(5, 10);
  screen.setColors(16 + 15, 1);
  screen.writeText("<F7>");
  return screen;
}

std::vector<int> columnsOf(const std::vector<CellChange>& changes) {
  std::vector<int> columns;
  columns.reserve(changes.size());
  for (const CellChange& change : changes) columns.push_back(change.column);
  return columns;
}

TEST(CellPresenter, BlinkingCharactersTurnOverByTheProgramsClockAndOnlyTheyAreSent) {
  RecordingCells cells({25, 80});
  CellPresenter presenter(cells);
  const TextScreen screen = promptScreen();
  presenter.present(screen, shownFrameOf(screen), 0.1);
  ASSERT_EQ(cells.sent.size(), 1U) << "the first picture, whole";
  EXPECT_DOUBLE_EQ(presenter.nextChange_s(0.1), 0.25);
  presenter.catchUp(0.2);
  EXPECT_EQ(cells.sent.size(), 1U) << "no turn yet";
  presenter.catchUp(0.3);
  ASSERT_EQ(cells.sent.size(), 2U);
  EXPECT_EQ(columnsOf(cells.sent[1]), (std::vector<int>{9, 10, 11, 12})) << "the four blinking cells alone";
  EXPECT_DOUBLE_EQ(presenter.nextChange_s(0.3), 0.5);
  presenter.present(screen, shownFrameOf(screen), 0.4);
  EXPECT_EQ(cells.sent.size(), 2U) << "the same page in the same phase: nothing sent";
}

TEST(CellPresenter, TheCursorAloneNeverWakesTheGameForTheTerminalBlinksIt) {
  RecordingCells cells({25, 80});
  CellPresenter presenter(cells);
  TextScreen screen;
  screen.writeText("Type Esc");
  presenter.present(screen, shownFrameOf(screen), 0.0);
  EXPECT_TRUE(std::isinf(presenter.nextChange_s(0.0)));
  presenter.catchUp(0.3);
  EXPECT_EQ(cells.sent.size(), 1U);
}

TEST(CellPresenter, ARepaintSendsThePageLastShownWhole) {
  RecordingCells cells({25, 80});
  CellPresenter presenter(cells);
  presenter.repaint(0.0);
  EXPECT_TRUE(cells.sent.empty()) << "nothing shown yet, nothing to send";
  const TextScreen screen = promptScreen();
  presenter.present(screen, shownFrameOf(screen), 0.0);
  presenter.repaint(0.1);
  ASSERT_EQ(cells.sent.size(), 2U);
  EXPECT_TRUE(cells.repaints[1]);
  EXPECT_EQ(cells.sent[1].size(), 25U * 80U);
}

TEST(CellPresenter, ATerminalTooSmallShowsItsNoticeAndHasNothingToWakeFor) {
  RecordingCells cells({10, 30});
  CellPresenter presenter(cells);
  const TextScreen screen = promptScreen();
  presenter.present(screen, shownFrameOf(screen), 0.0);
  EXPECT_TRUE(presenter.showsNotice());
  EXPECT_TRUE(std::isinf(presenter.nextChange_s(0.0)));
  presenter.catchUp(0.3);
  EXPECT_EQ(cells.sent.size(), 1U);
}

}  // namespace
}  // namespace zorvana::terminal
