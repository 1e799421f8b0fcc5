// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sixteen PC text colours on terminals of 8, 16 or 256 colours.
#include <cstdint>

#include "console/vga_palette.h"

namespace zorvana::terminal {

enum class ColorDepth { Eight, Sixteen, TwoFiftySix };

// The depth a terminal offers, from the number of colours it reports.
ColorDepth colorDepthFor(int terminalColors);

struct TerminalColor {
  int color = 0;      // the terminal's colour number
  bool bold = false;  // 8-colour terminals show the bright half as bold
  friend bool operator==(const TerminalColor&, const TerminalColor&) = default;
};

// A PC colour 0-15 as the terminal's colour: with 256 colours the usual VGA shades
// from the terminal's palette, with 16 the ANSI colours in PC order, with 8 the dark
// half plus bold.
TerminalColor terminalColorFor(int pcColor, ColorDepth depth);

// Entries 16-255 of the common 256-colour palette: a 6x6x6 cube of the levels 0,
// 0x5F, 0x87, 0xAF, 0xD7 and 0xFF, then 24 greys from 8 by tens.
constexpr Rgb paletteEntryOf(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  const auto level = [](int step) { return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step); };
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

}  // namespace zorvana::terminal
