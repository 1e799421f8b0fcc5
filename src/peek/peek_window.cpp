// SPDX-License-Identifier: GPL-2.0-or-later
#include "peek/peek_window.h"

#include "console/cp437.h"
#include "console/keys.h"
#include "shared/count_box.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

constexpr int kPeekCost = 5;
constexpr int kLettersToPeek = 5;  // the sixth cell holds the blank tile in the solved board
// The keys' hints, under the letters shown.
constexpr ScreenCell kSeeHintAt{20, 1};
constexpr ScreenCell kReturnHintAt{20, 30};

// What the last reveal step showed, for a player who hears the game.
std::string revealWords(const std::string& answer, std::int16_t peeked, std::int16_t score) {
  const std::string count = "; count " + std::to_string(score);
  if (peeked < 1 || peeked > kLettersToPeek) return "all five letters are shown" + count;
  const auto index = static_cast<std::size_t>(peeked - 1);
  return "letter " + std::to_string(peeked) + " is " + cp437::toUtf8(answer.substr(index, 1)) + count;
}

}  // namespace

void PeekWindow::drawKeyHints(Console& c) {
  c.setColors(color::kBlue, color::kBlack);
  c.moveCursor(kSeeHintAt.row, kSeeHintAt.column);
  c.writeLine("F1 = SEE next letter");
  c.moveCursor(kReturnHintAt.row, kReturnHintAt.column);
  c.writeLine("F2 = RETURN");
}

void PeekWindow::open(Console& c, const std::string& answer, std::int16_t& score) {
  c.selectPages(layout::kPeekPage, layout::kPeekPage);
  peeked_ = scorePlus(peeked_, 1);
  revealNextLetter(c, answer, score);
  c.nowShowing(ScreenInView::Peek);
  c.announce("peek: " + revealWords(answer, peeked_, score) + "; F1 shows the next letter, F2 goes back");
  for (;;) {
    const Key key = c.nextKey();
    c.flushTypeAhead();
    if (key == Key::F1) {
      peeked_ = scorePlus(peeked_, 1);
      if (peeked_ <= kLettersToPeek) {
        revealNextLetter(c, answer, score);
        c.announce(revealWords(answer, peeked_, score));
      } else {
        c.beep();  // nothing left to see, and no cost
        c.announce("all five letters are shown");
      }
      continue;
    }
    if (key == Key::F2) break;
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
