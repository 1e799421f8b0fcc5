// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/page_text.h"

#include <cstdint>

#include "console/cp437.h"

namespace zorvana::web {
namespace {

// A character drawn in the colour of its own background shows nothing: the cell reads
// as the blank it looks like (the scramble's last passes leave the box so, the tiles
// hidden in black on black until the start key).
std::uint8_t codeSeen(const Cell& cell) {
  constexpr std::uint8_t kBlank = 32;
  return (cell.attribute.foreground & 0x0FU) == cell.attribute.background ? kBlank : cell.code;
}

}  // namespace

std::string pageTextOf(const TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string codes;
    for (int column = 1; column <= screen.width(); ++column) {
      codes.push_back(static_cast<char>(codeSeen(screen.cell(screen.shownPage(), row, column))));
    }
    std::string line = cp437::toUtf8(codes);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace zorvana::web
