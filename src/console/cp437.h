// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC character set: every code 0-255 has a glyph, and game texts are kept as
// these codes so that cells, puzzle files and screens compare byte for byte.
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvana::cp437 {

// The Unicode glyph drawn for a character code (0 is drawn as a blank).
char32_t toUnicode(std::uint8_t code);

// The code of a Unicode character, or -1 when the character set lacks it.
int fromUnicode(char32_t glyph);

// Decodes the UTF-8 character that starts at text[i] and moves i past it. Bytes that
// are not UTF-8 decode as U+FFFD, one malformed sequence at a time.
char32_t decodeUtf8(std::string_view text, std::size_t& i);

// Appends any Unicode character to text as UTF-8.
void appendUtf8(std::string& out, char32_t glyph);

// Converts UTF-8 text (such as a source literal "╔═╗") into character codes.
// Characters the set lacks become '?'.
std::string fromUtf8(std::string_view utf8);

// Converts character codes into UTF-8 text, for messages and test output.
std::string toUtf8(std::string_view codes);

// Named codes the game uses.
inline constexpr std::uint8_t kFullBlock = 219;
inline constexpr std::uint8_t kSmallSquare = 254;

}  // namespace zorvana::cp437
