// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-ins for terminals whose locale cannot show the PC glyphs.
#include "terminal/glyphs.h"

#include <gtest/gtest.h>

namespace zorvana::terminal {
namespace {

TEST(PlainGlyphs, LinesUseTheTerminalsLineSetAndTheRestPlainAscii) {
  struct Case {
    char32_t glyph;
    LineSymbol line;
    char ascii;
  };
  const Case cases[] = {
      {U'╔', LineSymbol::UpperLeft, '+'},  {U'┐', LineSymbol::UpperRight, '+'},
      {U'╝', LineSymbol::LowerRight, '+'}, {U'└', LineSymbol::LowerLeft, '+'},
      {U'═', LineSymbol::Horizontal, '-'}, {U'│', LineSymbol::Vertical, '|'},
      {U'╠', LineSymbol::TeeRight, '+'},   {U'╡', LineSymbol::TeeLeft, '+'},
      {U'╦', LineSymbol::TeeDown, '+'},    {U'┴', LineSymbol::TeeUp, '+'},
      {U'╬', LineSymbol::Cross, '+'},      {U'█', LineSymbol::Block, '#'},
      {U'░', LineSymbol::LightShade, ':'}, {U'▓', LineSymbol::MediumShade, '%'},
      {U'A', LineSymbol::None, 'A'},       {U'é', LineSymbol::None, '\''},
      {U'Ñ', LineSymbol::None, '~'},       {U'☺', LineSymbol::None, 'o'},
      {U'↑', LineSymbol::None, '^'},       {U'■', LineSymbol::MediumShade, '%'},
      {U'⌂', LineSymbol::None, '^'},       {U' ', LineSymbol::None, ' '},
      {U'€', LineSymbol::None, '?'},
  };
  for (const Case& c : cases) {
    const PlainGlyph plain = plainGlyphFor(c.glyph);
    EXPECT_EQ(plain.line, c.line) << static_cast<unsigned>(c.glyph);
    EXPECT_EQ(plain.ascii, c.ascii) << static_cast<unsigned>(c.glyph);
  }
  // The two frames round the box, blocks inside and small squares outside, stay apart.
  EXPECT_NE(plainGlyphFor(U'█').line, plainGlyphFor(U'■').line);
  EXPECT_NE(plainGlyphFor(U'█').ascii, plainGlyphFor(U'■').ascii);
  // Whatever the code, the stand-in is a printable character.
  for (int code = 0; code < 256; ++code) {
    const char ascii = plainGlyphFor(glyphFor(static_cast<std::uint8_t>(code))).ascii;
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << code;
  }
}

}  // namespace
}  // namespace zorvana::terminal
