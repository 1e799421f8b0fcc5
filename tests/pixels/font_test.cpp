// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/font.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/cp437.h"

namespace zorvana::pixels {
namespace {

// Checks the font against the code page and against itself, pixel by pixel. Counting lit pixels
// finds the blank glyphs, a map keyed by glyph finds duplicates, and the block and line glyphs are
// compared with shapes known in advance.
int litPixels(std::uint8_t code) {
  int count = 0;
  for (int y = 0; y < kGlyphHeight; ++y)
    for (int x = 0; x < kGlyphWidth; ++x) count += glyphPixelSet(code, x, y) ? 1 : 0;
  return count;
}

TEST(Font, EachCodeHasTheGlyphOfTheGamesCharacterSet) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(kFontCharacters.at(static_cast<std::size_t>(code)),
              cp437::toUnicode(static_cast<std::uint8_t>(code)))
        << "code " << code;
  }
}

TEST(Font, OnlyTheThreeBlanksAreEmptyAndEveryOtherGlyphIsItsOwn) {
  std::map<Glyph, int> firstCodeOf;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const bool blank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(litPixels(c) == 0, blank) << "code " << code;
    // An emplace on a glyph already present changes nothing and returns the earlier entry, so the
    // message can name both codes. The blanks look alike and are let off below.
    const auto [where, fresh] = firstCodeOf.emplace(kFontGlyphs.at(c), code);
    if (!blank) {
      EXPECT_TRUE(fresh) << "code " << code << " looks like code " << where->second;
    }
  }
}

// Glyphs whose every pixel is known: the blocks, drawn from the top left.
TEST(Font, BlockGlyphsFillTheirPartOfTheCell) {
  struct Case {
    std::uint8_t code;
    // The expected shape as a rule on x and y. For code 221, x = 3 is lit and x = 4 is not.
    bool (*lit)(int x, int y);
  };
  const Case cases[] = {
      {219, [](int, int) { return true; }},      // █
      {220, [](int, int y) { return y >= 8; }},  // ▄
      {221, [](int x, int) { return x < 4; }},   // ▌
      {222, [](int x, int) { return x >= 4; }},  // ▐
      {223, [](int, int y) { return y < 8; }},   // ▀
  };
  for (const Case& c : cases) {
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < kGlyphWidth; ++x) {
        EXPECT_EQ(glyphPixelSet(c.code, x, y), c.lit(x, y))
            << "code " << int{c.code} << " at " << x << "," << y;
      }
    }
  }
}

TEST(Font, LinesOfTheFrameReachTheEdgesOfTheCell) {
  // ═ (205) runs across the whole cell and ║ (186) down it, so that frames join up.
  for (int x = 0; x < kGlyphWidth; ++x) {
    // Counting in each column separately shows that the double line is unbroken: a gap at x = 0 or
    // x = 7 would give 0 there and leave a break between neighbouring cells.
    int rows = 0;
    for (int y = 0; y < kGlyphHeight; ++y) rows += glyphPixelSet(205, x, y) ? 1 : 0;
    EXPECT_EQ(rows, 2) << "column " << x << " of ═";
  }
  for (int y = 0; y < kGlyphHeight; ++y) {
    int columns = 0;
    for (int x = 0; x < kGlyphWidth; ++x) columns += glyphPixelSet(186, x, y) ? 1 : 0;
    EXPECT_EQ(columns, 2) << "row " << y << " of ║";
  }
}

}  // namespace
}  // namespace zorvana::pixels
