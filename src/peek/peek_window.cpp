#include "peek/peek_window.h"

#include "console/keys.h"
#include "shared/count_box.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

constexpr int kPeekCost = 5;
constexpr int kLettersToPeek = 5;  // the sixth cell holds the blank tile in the solved board

}  // namespace

void PeekWindow::drawKeyHints(Console& c) {
  c.setColors(color::kBlue, color::kBlack);
  c.moveCursor(20, 1);
  c.writeLine("F1 = SEE next letter");
  c.moveCursor(20, 30);
  c.writeLine("F2 = RETURN");
}

void PeekWindow::open(Console& c, const std::string& answer, std::int16_t& score) {
  c.selectPages(layout::kPeekPage, layout::kPeekPage);
  peeked_ = scorePlus(peeked_, 1);
  revealNextLetter(c, answer, score);
  for (;;) {
    const std::string key = c.nextKey();
    c.flushTypeAhead();
    if (key == keys::kF1) {
      peeked_ = scorePlus(peeked_, 1);
      if (peeked_ <= kLettersToPeek) {
        revealNextLetter(c, answer, score);
      } else {
        c.beep();  // nothing left to see, and no cost
      }
      continue;
    }
    if (key == keys::kF2) break;
    c.beep();
  }
  c.selectPages(layout::kPlayPage, layout::kPlayPage);
  drawCountBox(c, score);
}

// One reveal step: 5 points, and the next letter at its cell of the solved board while there is one.
void PeekWindow::revealNextLetter(Console& c, const std::string& answer, std::int16_t& score) const {
  score = scorePlus(score, kPeekCost);
  c.setColors(color::kGreen, color::kBlack);
  if (peeked_ >= 1 && peeked_ <= kLettersToPeek) {
    const ScreenCell& cell = layout::kTileCells[static_cast<std::size_t>(peeked_)];
    c.moveCursor(cell.row, cell.column);
    c.writeLine(answer.substr(static_cast<std::size_t>(peeked_ - 1), 1));
  }
}

}  // namespace zorvana
