// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/colors.h"

#include <array>
#include <cstdint>

#include "console/vga_palette.h"

namespace zorvana::terminal {
namespace {

// PC colour order (blue before green before red) against ANSI order (red, green, yellow, blue...).
constexpr std::array<int, 8> kAnsiForPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int distance(Rgb a, Rgb b) {
  const auto apart = [](int x, int y) { return x > y ? x - y : y - x; };
  return apart(a.red, b.red) + apart(a.green, b.green) + apart(a.blue, b.blue);
}

// The entry of a 256-colour terminal nearest to each VGA shade: 0xAA and 0x55 fall
// on the colour cube's levels 0xAF and 0x5F, the greys on the grey ramp, and brown
// stays brown.
constexpr std::array<int, 16> kPaletteForPc = [] {
  std::array<int, 16> nearest{};
  for (std::size_t pc = 0; pc < nearest.size(); ++pc) {
    nearest.at(pc) = 16;
    for (int index = 17; index < 256; ++index) {
      if (distance(paletteEntryOf(index), kVgaPalette.at(pc)) <
          distance(paletteEntryOf(nearest.at(pc)), kVgaPalette.at(pc)))
        nearest.at(pc) = index;
    }
  }
  return nearest;
}();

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
