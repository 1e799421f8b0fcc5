// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a glyph is drawn on a terminal whose locale cannot show it: with the terminal's
// own line-drawing set where its description maps that symbol, else with a character
// the terminal surely has and that no one could read as a letter.
#include <array>
#include <string_view>

#include "terminal/glyphs.h"
#include "terminal/terminal_writer.h"

namespace zorvana::terminal {

// The line symbols of one terminal: what its `acsc` maps, and the byte it draws each with.
class LineSet {
 public:
  // No symbols: a terminal with no line-drawing set at all.
  LineSet() = default;
  // `acsc` is pairs of bytes: the symbol's letter in the VT100's set, then the byte
  // this terminal draws it with while its line set is on.
  static LineSet fromAcsc(std::string_view acsc);

  [[nodiscard]] bool has(LineSymbol symbol) const { return byteFor(symbol) != '\0'; }
  [[nodiscard]] char byteFor(LineSymbol symbol) const;

 private:
  std::array<char, 128> bytes_{};  // by VT100 letter; 0 where the terminal maps none
};

// The cell for `glyph`: a line symbol the terminal has, a blank in reverse video for
// a block it lacks (where it has reverse video), or the glyph's plain stand-in.
TerminalGlyph plainTerminalGlyph(char32_t glyph, const LineSet& lines, bool hasReverse);

}  // namespace zorvana::terminal
