// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a character code of the PC set looks in a terminal: its glyph, the pair of
// glyphs that fill a cell drawn two columns wide, and a plain stand-in for terminals
// whose locale cannot show the glyphs.
#include <cstdint>
#include <utility>

namespace zorvana::terminal {

// The glyph of a code as it is drawn: blanks for 0, 32 and 255, which must never
// reach the terminal as anything but a space.
char32_t glyphFor(std::uint8_t code);

// The two glyphs of a cell that takes two terminal columns. Lines and blocks run on
// through the second column so that frames stay unbroken and a block keeps its
// proportions; anything else is followed by a blank.
std::pair<char32_t, char32_t> doubledGlyphs(std::uint8_t code);

// The terminal's own line-drawing set, for locales that cannot show the glyphs.
enum class LineSymbol {
  None,
  Horizontal,
  Vertical,
  UpperLeft,
  UpperRight,
  LowerLeft,
  LowerRight,
  TeeRight,  // ├: the stroke goes right
  TeeLeft,   // ┤
  TeeDown,   // ┬
  TeeUp,     // ┴
  Cross,
  Block,
  LightShade,
  MediumShade,
};

struct PlainGlyph {
  LineSymbol line = LineSymbol::None;
  char ascii = ' ';  // used when line is None, or when the terminal lacks that line symbol
};

// The stand-in for a glyph: double lines become single ones, blocks and shades the
// terminal's own, accented letters their accent, anything else plain ASCII.
PlainGlyph plainGlyphFor(char32_t glyph);

}  // namespace zorvana::terminal
