// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/page_text.h"

#include "console/cp437.h"

namespace zorvana::web {

std::string pageTextOf(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string codes;
    for (int column = 1; column <= screen.width(); ++column) {
      // The codes of a row are gathered first, one byte a cell, and turned into UTF-8 together.
      codes.push_back(static_cast<char>(screen.cell(screen.shownPage(), row, column).code));
    }
    std::string line = cp437::toUtf8(codes);
    // In a row of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole
    // line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace zorvana::web
