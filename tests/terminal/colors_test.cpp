// SPDX-License-Identifier: GPL-2.0-or-later
// The PC colours on terminals of 256, 16 and 8 colours.
#include "terminal/colors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace zorvana::terminal {
namespace {

TEST(TerminalColors, TwoFiftySixColoursShowTheVgaShadesNearestInThePalette) {
  // Worked out by hand from the cube's levels and the grey ramp: 0xAA and 0x55 fall
  // on the levels 0xAF and 0x5F, light grey and dark grey on the ramp's 168 and 88.
  constexpr std::array<int, 16> kNearest = {16,  19, 34, 37, 124, 127, 130, 248,
                                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    const TerminalColor colour = terminalColorFor(pc, ColorDepth::TwoFiftySix);
    EXPECT_EQ(colour.color, kNearest.at(static_cast<std::size_t>(pc))) << "PC colour " << pc;
    EXPECT_FALSE(colour.bold);
  }
  // Brown is brown, not dark yellow.
  const Rgb brown = paletteEntryOf(terminalColorFor(6, ColorDepth::TwoFiftySix).color);
  EXPECT_LT(brown.green * 3, brown.red * 2);
  EXPECT_EQ(kVgaPalette.at(6), (Rgb{0xAA, 0x55, 0x00}));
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
