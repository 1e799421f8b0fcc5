// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/colors.h"

#include <array>

namespace zorvana::terminal {
namespace {

// PC colour order (blue before green before red) against ANSI order (red, green, yellow, blue...).
constexpr std::array<int, 8> kAnsiForPc = {0, 4, 2, 6, 1, 5, 3, 7};

// The palette entries of a 256-colour terminal nearest to the VGA shades: 0xAA and
// 0x55 fall on the colour cube's levels 0xAF and 0x5F, the greys on the grey ramp.
// Brown is 0xAA5500, not dark yellow.
constexpr std::array<int, 16> kPaletteForPc = {
    16,   // black      000000
    19,   // blue       0000AA
    34,   // green      00AA00
    37,   // cyan       00AAAA
    124,  // red        AA0000
    127,  // magenta    AA00AA
    130,  // brown      AA5500
    248,  // light grey AAAAAA
    240,  // dark grey  555555
    63,   // light blue 5555FF
    83,   // light green 55FF55
    87,   // light cyan 55FFFF
    203,  // light red  FF5555
    207,  // light magenta FF55FF
    227,  // yellow     FFFF55
    231,  // white      FFFFFF
};

}  // namespace

ColorDepth colorDepthFor(int terminalColors) {
  if (terminalColors >= 256) return ColorDepth::TwoFiftySix;
  if (terminalColors >= 16) return ColorDepth::Sixteen;
  return ColorDepth::Eight;
}

TerminalColor terminalColorFor(int pcColor, ColorDepth depth) {
  const int colour = pcColor & 15;
  const bool bright = colour >= 8;
  switch (depth) {
    case ColorDepth::TwoFiftySix:
      return {kPaletteForPc[static_cast<std::size_t>(colour)], false};
    case ColorDepth::Sixteen:
      return {kAnsiForPc[static_cast<std::size_t>(colour & 7)] + (bright ? 8 : 0), false};
    case ColorDepth::Eight:
      break;
  }
  return {kAnsiForPc[static_cast<std::size_t>(colour & 7)], bright};
}

}  // namespace zorvana::terminal
