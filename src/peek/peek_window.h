// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The peek window on page 7, which shows the answer a letter at a time for 5 points each.
#include <cstdint>
#include <string>

#include "console/console.h"

namespace zorvana {

class PeekWindow {
 public:
  // A new puzzle: nothing peeked yet.
  void startPuzzle() { peeked_ = 0; }
  // The key hints of the window, written on its page under the grid the frame drew there.
  static void drawKeyHints(Console& c);
  // F2 during play, with the answer's codes and the score, which each letter shown
  // costs 5: until F2 again. Comes back with page 0 written and shown and the score
  // in the COUNT box.
  void open(Console& c, const std::string& answer, std::int16_t& score);

  // How often a letter has been asked for in this puzzle, the one beyond the last included.
  [[nodiscard]] std::int16_t peeked() const { return peeked_; }

 private:
  void revealNextLetter(Console& c, const std::string& answer, std::int16_t& score) const;

  std::int16_t peeked_ = 0;
};

}  // namespace zorvana
