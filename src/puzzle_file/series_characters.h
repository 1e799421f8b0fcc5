// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The characters of a series text: which codes may stand in an answer, how a code is
// written so that any byte survives a trip through a text editor, and how a text
// character is read back.
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvana::series {

// A letter of the Latin alphabet that the character set has, capital or small,
// with or without its accent. Only these may be typed plainly in an answer.
bool isWordLetter(std::uint8_t code);

// A code that a text editor would not show as itself: the control codes, 127, and
// 255 (drawn as a blank that is not one). The listing writes these as \xNN.
bool isNonPrinting(std::uint8_t code);

// "\x07": the escape that stands for one byte.
std::string hexEscape(std::uint8_t code);

// A code as it is written in a clue: its glyph in UTF-8, \\ for the backslash, or
// \xNN when it does not print.
std::string clueCharacterText(std::uint8_t code);

// How a message names a character of the text: 'Á', or U+0009 for a control character.
std::string describeCharacter(char32_t glyph);

// The small letter of a Latin capital (A-Z, À-Þ, Ÿ), or 0 for any other character.
char32_t smallLetterOf(char32_t glyph);

// One character read from a series text.
struct TextCharacter {
  enum class Kind { Plain, Escaped, Fault };
  Kind kind = Kind::Plain;
  std::uint8_t code = 0;
  std::string fault;  // what is wrong, when kind is Fault
};

// Reads the character at text[i] (a UTF-8 character or a backslash escape) and moves
// i past it.
TextCharacter readTextCharacter(std::string_view text, std::size_t& i);

}  // namespace zorvana::series
