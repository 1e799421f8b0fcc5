// SPDX-License-Identifier: GPL-2.0-or-later
// The PC colours on terminals of 256, 16 and 8 colours.
#include "terminal/colors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace zorvana::terminal {
namespace {

// Checks how the sixteen PC colours are mapped at three colour depths, and which depth is chosen
// for a number of colours. For 256 colours the expected entry is worked out here, by searching the
// palette for the one closest to the VGA shade. For sixteen and eight it comes from a table of
// ANSI numbers.
struct Rgb {
  int red, green, blue;
};

// The usual VGA shades of the sixteen text colours.
constexpr std::array<Rgb, 16> kVga = {{{0x00, 0x00, 0x00},
                                       {0x00, 0x00, 0xAA},
                                       {0x00, 0xAA, 0x00},
                                       {0x00, 0xAA, 0xAA},
                                       {0xAA, 0x00, 0x00},
                                       {0xAA, 0x00, 0xAA},
                                       {0xAA, 0x55, 0x00},
                                       {0xAA, 0xAA, 0xAA},
                                       {0x55, 0x55, 0x55},
                                       {0x55, 0x55, 0xFF},
                                       {0x55, 0xFF, 0x55},
                                       {0x55, 0xFF, 0xFF},
                                       {0xFF, 0x55, 0x55},
                                       {0xFF, 0x55, 0xFF},
                                       {0xFF, 0xFF, 0x55},
                                       {0xFF, 0xFF, 0xFF}}};

// Entries 16-255 of the common 256-colour palette: a 6x6x6 cube, then 24 greys.
Rgb paletteEntry(int index) {
  if (index >= 232) {
    // The greys run from 8 at index 232 to 238 at index 255, in steps of ten.
    const int grey = 8 + 10 * (index - 232);
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  const auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
  // Index 130 is cube 114, with steps 3, 1 and 0, which gives 175, 95, 0.
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

int distance(Rgb a, Rgb b) {
  return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

TEST(TerminalColors, TwoFiftySixColoursShowTheVgaShadesNearestInThePalette) {
  for (int pc = 0; pc < 16; ++pc) {
    int nearest = 16;
    for (int index = 16; index < 256; ++index) {
      // The comparison is strict, so of two equally near entries the lower index stays.
      if (distance(paletteEntry(index), kVga[pc]) < distance(paletteEntry(nearest), kVga[pc]))
        nearest = index;
    }
    const TerminalColor colour = terminalColorFor(pc, ColorDepth::TwoFiftySix);
    EXPECT_EQ(colour.color, nearest) << "PC colour " << pc;
    EXPECT_FALSE(colour.bold);
  }
  // Brown is brown, not dark yellow.
  const Rgb brown = paletteEntry(terminalColorFor(6, ColorDepth::TwoFiftySix).color);
  // Brown's nearest entry is 130, which is 175, 95, 0: 95 * 3 = 285 is below 175 * 2 = 350, so
  // green is under two thirds of red.
  EXPECT_LT(brown.green * 3, brown.red * 2);
}

TEST(TerminalColors, SixteenAndEightColoursUseTheAnsiColoursInPcOrder) {
  // PC order is black, blue, green, cyan, red, magenta, brown, white; ANSI order
  // is black, red, green, yellow, blue, magenta, cyan, white.
  constexpr std::array<int, 8> ansi = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 16; ++pc) {
    const int dark = ansi[static_cast<std::size_t>(pc % 8)];
    // PC colour 12 has 12 % 8 = 4, so dark is 1: entry 9 without bold at sixteen colours, entry 1
    // with bold at eight.
    EXPECT_EQ(terminalColorFor(pc, ColorDepth::Sixteen), (TerminalColor{dark + (pc >= 8 ? 8 : 0), false}))
        << pc;
    EXPECT_EQ(terminalColorFor(pc, ColorDepth::Eight), (TerminalColor{dark, pc >= 8})) << pc;
  }
}

TEST(TerminalColors, DepthFollowsTheColoursTheTerminalReports) {
  EXPECT_EQ(colorDepthFor(0), ColorDepth::Eight);
  EXPECT_EQ(colorDepthFor(8), ColorDepth::Eight);
  EXPECT_EQ(colorDepthFor(16), ColorDepth::Sixteen);
  // With 88 colours the entries of the 256-colour palette, which go up to 255, cannot all be used,
  // so the depth drops to sixteen.
  EXPECT_EQ(colorDepthFor(88), ColorDepth::Sixteen);
  EXPECT_EQ(colorDepthFor(256), ColorDepth::TwoFiftySix);
  EXPECT_EQ(colorDepthFor(16777216), ColorDepth::TwoFiftySix);
}

}  // namespace
}  // namespace zorvana::terminal
