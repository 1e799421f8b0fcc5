// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sixteen PC text colours on terminals of 8, 16 or 256 colours.
#include <cstdint>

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

}  // namespace zorvana::terminal
