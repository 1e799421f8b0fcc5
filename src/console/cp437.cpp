// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zorvana::cp437 {
namespace {

// Text passes between one-byte codes and UTF-8 one Unicode character at a time. Towards UTF-8, a
// code indexes this table and its glyph is then encoded; the other way, each character is decoded
// and looked up in a sorted index built from the same table. An entry's place is its code, so
// moving one changes both directions. Codes 0 and 32 share the blank, so a 0 comes back from UTF-8
// as 32.
constexpr std::array<char32_t, 256> kGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',  U'◘', U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',  U'↑', U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',',  U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<',  U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L',  U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l',  U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',  U'ê', U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',  U'ÿ', U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',  U'¿', U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',  U'╕', U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',  U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',  U'╪', U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',  U'Φ', U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',  U'°', U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\u00A0',
};

}  // namespace

// The caller must make sure that i < text.size(), as the lead byte is read unchecked. Every path
// moves i on by at least one, so a loop over the text ends.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    ++i;
    return U'\uFFFD';
  }
  // A sequence that needs more bytes than are left uses up the rest of the text, so the loop below
  // never reads past the end: a three-byte lead at 4 of 6 bytes gives 4 + 2 >= 6.
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    i = text.size();
    return U'\uFFFD';
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    // i stops on the byte that broke the sequence, not after it, so that byte is decoded next as a
    // lead of its own.
    if ((next & 0xC0) != 0x80) {
      i += static_cast<std::size_t>(k);
      return U'\uFFFD';
    }
    // Each further byte adds six bits: for E2 95 91 the value goes 0x02, 0x95, 0x2551, which is ║.
    value = (value << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return value;
}

void appendUtf8(std::string& out, char32_t glyph) {
  const auto put = [&](unsigned value) { out.push_back(static_cast<char>(value)); };
  const auto code = static_cast<unsigned>(glyph);
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    // For example, ½ (U+00BD) becomes C2 BD.
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

char32_t toUnicode(std::uint8_t code) {
  return kGlyphs[code];
}

int fromUnicode(char32_t glyph) {
  // 0x7F is left out because code 127 draws ⌂.
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<int>(glyph);
  // Searched by glyph, the lowest code first where two codes show one glyph: a text of
  // millions of characters the set lacks is read in a moment.
  static const std::vector<std::pair<char32_t, int>> kCodesByGlyph = [] {
    std::vector<std::pair<char32_t, int>> codes;
    for (std::size_t code = 1; code < kGlyphs.size(); ++code) {
      if (code != 0x20) codes.emplace_back(kGlyphs[code], static_cast<int>(code));
    }
    // Pairs sort by glyph, then by code.
    std::sort(codes.begin(), codes.end());
    return codes;
  }();
  // Code 0 sorts before every listed code, so the search lands on the glyph's lowest one, or on a
  // later glyph if it is absent.
  const auto found =
      std::lower_bound(kCodesByGlyph.begin(), kCodesByGlyph.end(), std::pair<char32_t, int>{glyph, 0});
  return found != kCodesByGlyph.end() && found->first == glyph ? found->second : -1;
}

std::string fromUtf8(std::string_view utf8) {
  std::string codes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int code = fromUnicode(decodeUtf8(utf8, i));
    // One byte for each character decoded, so the result's length counts characters.
    codes.push_back(static_cast<char>(code < 0 ? '?' : code));
  }
  return codes;
}

std::string toUtf8(std::string_view codes) {
  std::string out;
  // Where char is signed, codes from 128 up are negative; the cast makes them table indexes again.
  for (const char c : codes) appendUtf8(out, toUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace zorvana::cp437
