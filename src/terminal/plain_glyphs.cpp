// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/plain_glyphs.h"

namespace zorvana::terminal {
namespace {

// The letter of each symbol in the VT100's line-drawing set, which `acsc` is written in.
char vt100Letter(LineSymbol symbol) {
  switch (symbol) {
    case LineSymbol::Horizontal:
      return 'q';
    case LineSymbol::Vertical:
      return 'x';
    case LineSymbol::UpperLeft:
      return 'l';
    case LineSymbol::UpperRight:
      return 'k';
    case LineSymbol::LowerLeft:
      return 'm';
    case LineSymbol::LowerRight:
      return 'j';
    case LineSymbol::TeeRight:
      return 't';
    case LineSymbol::TeeLeft:
      return 'u';
    case LineSymbol::TeeDown:
      return 'w';
    case LineSymbol::TeeUp:
      return 'v';
    case LineSymbol::Cross:
      return 'n';
    case LineSymbol::Block:
      return '0';
    case LineSymbol::LightShade:
      return 'h';
    case LineSymbol::MediumShade:
      return 'a';
    case LineSymbol::None:
      break;
  }
  return '\0';
}

}  // namespace

LineSet LineSet::fromAcsc(std::string_view acsc) {
  LineSet set;
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(acsc[i]);
    const char drawn = acsc[i + 1];
    // A byte outside ASCII, or none, could not be sent as the one cell it must be.
    if (letter < set.bytes_.size() && drawn > ' ' && drawn < 0x7F) set.bytes_[letter] = drawn;
  }
  return set;
}

char LineSet::byteFor(LineSymbol symbol) const {
  const char letter = vt100Letter(symbol);
  return letter == '\0' ? '\0' : bytes_[static_cast<unsigned char>(letter)];
}

TerminalGlyph plainTerminalGlyph(char32_t glyph, const LineSet& lines, bool hasReverse) {
  const PlainGlyph plain = plainGlyphFor(glyph);
  if (lines.has(plain.line)) return {std::string(1, lines.byteFor(plain.line)), true};
  // A terminal without the block (xterm's `acsc` has none) would draw the VT100's
  // letter for it, "0", beside the tiles' letters.
  if (plain.line == LineSymbol::Block && hasReverse) return {" ", false, true};
  return {std::string(1, plain.ascii), false};
}

}  // namespace zorvana::terminal
