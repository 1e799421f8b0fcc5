// SPDX-License-Identifier: GPL-2.0-or-later
// No byte of a file reaches the terminal as a control: whatever a puzzle or record
// file holds, every code of every cell is drawn as a printable glyph, in the glyph
// set and in the plain stand-ins alike.
#include <gtest/gtest.h>

#include "console/text_screen.h"
#include "terminal/glyphs.h"
#include "terminal/picture.h"

namespace zorvana::terminal {
namespace {

bool isControl(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

TEST(TerminalOutput, EveryCodeOfEveryCellIsDrawnAsAPrintableGlyph) {
  for (const int width : {40, 80}) {
    TextScreen screen;
    screen.setTextWidth(width);
    for (int code = 0; code < 256; ++code) {
      const int row = 1 + code / width;
      const int column = 1 + code % width;
      screen.setColors(16 + code % 16, code % 8);  // blinking, so that both phases draw it
      screen.moveCursor(row, column);
      screen.writeText(std::string(1, static_cast<char>(code)));
    }
    for (const TextBlink phase : {TextBlink::Shown, TextBlink::Hidden}) {
      const TerminalPicture picture = renderPicture(screen, TerminalSize{25, 80}, phase);
      for (const TerminalCell& cell : picture.cells) {
        EXPECT_FALSE(isControl(cell.glyph))
            << "glyph U+" << std::hex << static_cast<std::uint32_t>(cell.glyph);
      }
    }
  }
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto [first, second] = doubledGlyphs(static_cast<std::uint8_t>(code));
    EXPECT_FALSE(isControl(glyphFor(static_cast<std::uint8_t>(code))));
    EXPECT_FALSE(isControl(first));
    EXPECT_FALSE(isControl(second));
    const char plain = plainGlyphFor(glyphFor(static_cast<std::uint8_t>(code))).ascii;
    EXPECT_TRUE(plain >= 0x20 && plain < 0x7F) << "plain stand-in " << static_cast<int>(plain);
  }
}

}  // namespace
}  // namespace zorvana::terminal
