// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC's 8x16 font: one glyph for each of the 256 character codes, built from
// console fonts when the game is built (see make_font.py).
#include <array>
#include <cstdint>

namespace zorvana::pixels {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// Sixteen scan lines from the top; in each, the leftmost pixel is the high bit.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

extern const std::array<Glyph, 256> kFontGlyphs;
// The Unicode character each glyph was taken for.
extern const std::array<char32_t, 256> kFontCharacters;

[[nodiscard]] inline bool glyphPixelSet(std::uint8_t code, int x, int y) {
  return ((kFontGlyphs.at(code).at(static_cast<std::size_t>(y)) >> (kGlyphWidth - 1 - x)) & 1U) != 0;
}

}  // namespace zorvana::pixels
