// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/series_characters.h"

#include <array>
#include <cstdio>

#include "console/cp437.h"

namespace zorvana::series {
namespace {

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

TextCharacter faultCharacter(std::string what) {
  return TextCharacter{TextCharacter::Kind::Fault, 0, std::move(what)};
}

TextCharacter readEscape(std::string_view text, std::size_t& i) {
  // text[i] is the backslash.
  if (i + 1 < text.size() && text[i + 1] == '\\') {
    i += 2;
    return TextCharacter{TextCharacter::Kind::Escaped, '\\', {}};
  }
  if (i + 1 < text.size() && text[i + 1] == 'x') {
    const int high = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    const int low = i + 3 < text.size() ? hexValue(text[i + 3]) : -1;
    if (high >= 0 && low >= 0) {
      i += 4;
      return TextCharacter{TextCharacter::Kind::Escaped, static_cast<std::uint8_t>(high * 16 + low), {}};
    }
    i += 2;
    return faultCharacter("\\x needs two hexadecimal digits, as in \\x07");
  }
  i += 1;
  return faultCharacter("a backslash starts \\xNN or \\\\ (for a backslash itself)");
}

}  // namespace

bool isWordLetter(std::uint8_t code) {
  if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) return true;
  // Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü, then á í ó ú ñ Ñ, and ß.
  return (code >= 128 && code <= 154) || (code >= 160 && code <= 165) || code == 225;
}

bool isNonPrinting(std::uint8_t code) {
  return code < 32 || code == 127 || code == 255;
}

std::string hexEscape(std::uint8_t code) {
  std::array<char, 5> text{};
  std::snprintf(text.data(), text.size(), "\\x%02X", static_cast<unsigned>(code));
  return text.data();
}

std::string clueCharacterText(std::uint8_t code) {
  if (code == '\\') return "\\\\";
  if (isNonPrinting(code)) return hexEscape(code);
  return cp437::toUtf8(std::string(1, static_cast<char>(code)));
}

std::string describeCharacter(char32_t glyph) {
  if (glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0) || glyph == 0xFFFD) {
    std::array<char, 12> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(glyph));
    return text.data();
  }
  std::string utf8 = "'";
  cp437::appendUtf8(utf8, glyph);
  return utf8 + "'";
}

char32_t smallLetterOf(char32_t glyph) {
  // The small letters of A-Z and of À-Þ (but ×, which is no letter) lie 32 above them.
  if ((glyph >= U'A' && glyph <= U'Z') || (glyph >= U'\u00C0' && glyph <= U'\u00DE' && glyph != U'\u00D7'))
    return glyph + 0x20;
  if (glyph == U'\u0178') return U'\u00FF';  // Ÿ, ÿ
  return 0;
}

TextCharacter readTextCharacter(std::string_view text, std::size_t& i) {
  if (text[i] == '\\') return readEscape(text, i);
  const std::size_t start = i;
  const char32_t glyph = cp437::decodeUtf8(text, i);
  if (glyph == U'\uFFFD' && text.substr(start, i - start) != "\xEF\xBF\xBD") {
    return faultCharacter("bytes that are not UTF-8");
  }
  const int code = cp437::fromUnicode(glyph);
  if (code < 0) {
    // The PC has á, í, ó and ú but not their capitals: a teacher who types ÁRBOL
    // learns which letter the board can show instead.
    if (const char32_t small = smallLetterOf(glyph); small != 0 && cp437::fromUnicode(small) >= 0) {
      return faultCharacter("the capital " + describeCharacter(glyph) +
                            " is not in the PC's character set, but the small " + describeCharacter(small) +
                            " is");
    }
    return faultCharacter(describeCharacter(glyph) + " is not in the character set");
  }
  return TextCharacter{TextCharacter::Kind::Plain, static_cast<std::uint8_t>(code), {}};
}

}  // namespace zorvana::series
