// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/glyphs.h"

#include <array>
#include <string_view>

#include "console/cp437.h"

namespace zorvana::terminal {
namespace {

constexpr std::uint8_t kFirstBoxCode = 179;
constexpr std::uint8_t kLastBoxCode = 218;

enum class Stroke : std::uint8_t { None, Single, Double };

// Whether each box character of codes 179-218 has a stroke leaving it on the right,
// and of which weight: that stroke carries on through the second column of a wide cell.
constexpr std::array<Stroke, kLastBoxCode - kFirstBoxCode + 1> kRightStrokes = [] {
  std::array<Stroke, kLastBoxCode - kFirstBoxCode + 1> strokes{};
  const auto set = [&](std::string_view codes, Stroke stroke) {
    for (const char c : codes) strokes[static_cast<std::uint8_t>(c) - kFirstBoxCode] = stroke;
  };
  set("\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xD0\xD2\xD3\xD6\xD7\xDA", Stroke::Single);  // └┴┬├─┼╟╨╥╙╓╫┌
  set("\xC6\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD4\xD5\xD8", Stroke::Double);  // ╞╚╔╩╦╠═╬╧╤╘╒╪
  return strokes;
}();

// The terminal's line symbol for each box character of codes 179-218.
constexpr std::array<LineSymbol, kLastBoxCode - kFirstBoxCode + 1> kBoxLines = {
    LineSymbol::Vertical,   LineSymbol::TeeLeft,    LineSymbol::TeeLeft,    LineSymbol::TeeLeft,  // │┤╡╢
    LineSymbol::UpperRight, LineSymbol::UpperRight, LineSymbol::TeeLeft,    LineSymbol::Vertical,  // ╖╕╣║
    LineSymbol::UpperRight, LineSymbol::LowerRight, LineSymbol::LowerRight, LineSymbol::LowerRight,  // ╗╝╜╛
    LineSymbol::UpperRight, LineSymbol::LowerLeft,  LineSymbol::TeeUp,      LineSymbol::TeeDown,  // ┐└┴┬
    LineSymbol::TeeRight,   LineSymbol::Horizontal, LineSymbol::Cross,      LineSymbol::TeeRight,  // ├─┼╞
    LineSymbol::TeeRight,   LineSymbol::LowerLeft,  LineSymbol::UpperLeft,  LineSymbol::TeeUp,  // ╟╚╔╩
    LineSymbol::TeeDown,    LineSymbol::TeeRight,   LineSymbol::Horizontal, LineSymbol::Cross,  // ╦╠═╬
    LineSymbol::TeeUp,      LineSymbol::TeeUp,      LineSymbol::TeeDown,    LineSymbol::TeeDown,  // ╧╨╤╥
    LineSymbol::LowerLeft,  LineSymbol::LowerLeft,  LineSymbol::UpperLeft,  LineSymbol::UpperLeft,  // ╙╘╒╓
    LineSymbol::Cross,      LineSymbol::Cross,      LineSymbol::LowerRight, LineSymbol::UpperLeft,  // ╫╪┘┌
};

// Plain letters for the codes that are neither ASCII nor lines: pictographs 0-31,
// accented letters and signs 128-175, Greek and mathematics 224-255.
//
// An accented letter shows as its accent alone: ~ for Ñ, ' for É, á and the other
// acute vowels, " for Ü, ` ^ and , for the grave, the circumflex and the cedilla. Its
// plain letter would be a wrong tile, NIÑOS reading N I N O S; the mark cannot be
// taken for a letter, and a Spanish word carries one acute accent at most, so the
// clue and the other tiles tell which vowel it is.
constexpr std::string_view kPlainLow = " oovdcs*ooomfnn*><|!PS-|^v><L-^v";
constexpr std::string_view kPlainAccented = ",\"'^\"`a,^\"`\"^`\"A'aA^\"`^`\"\"\"cLYPf''''~~ao?--24!<>";
constexpr std::string_view kPlainGreek = "aBGpSsutFTOd8fen=+><()/~o..vn2# ";

constexpr char kPlainDel = '^';  // ⌂

char asciiForLine(LineSymbol line) {
  switch (line) {
    case LineSymbol::Horizontal:
      return '-';
    case LineSymbol::Vertical:
      return '|';
    case LineSymbol::Block:
      return '#';
    case LineSymbol::LightShade:
      return ':';
    case LineSymbol::MediumShade:
      return '%';
    case LineSymbol::None:
      return ' ';
    default:
      return '+';
  }
}

PlainGlyph plainForCode(std::uint8_t code) {
  if (code >= kFirstBoxCode && code <= kLastBoxCode) {
    const LineSymbol line = kBoxLines[code - kFirstBoxCode];
    return {line, asciiForLine(line)};
  }
  switch (code) {
    case 176:
      return {LineSymbol::LightShade, ':'};
    case 177:
    case 178:
      return {LineSymbol::MediumShade, '%'};
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
      return {LineSymbol::Block, '#'};
    case 254:
      // The small square of the outer frame: the checkerboard, so that it stands apart
      // from the blocks of the inner frame.
      return {LineSymbol::MediumShade, '%'};
    case 127:
      return {LineSymbol::None, kPlainDel};
    default:
      break;
  }
  if (code < 32) return {LineSymbol::None, kPlainLow[code]};
  if (code < 127) return {LineSymbol::None, static_cast<char>(code)};
  if (code < 176) return {LineSymbol::None, kPlainAccented[code - 128]};
  return {LineSymbol::None, kPlainGreek[code - 224]};
}

}  // namespace

char32_t glyphFor(std::uint8_t code) {
  if (code == 0 || code == 32 || code == 255) return U' ';
  return cp437::toUnicode(code);
}

std::pair<char32_t, char32_t> doubledGlyphs(std::uint8_t code) {
  const char32_t glyph = glyphFor(code);
  if (code >= kFirstBoxCode && code <= kLastBoxCode) {
    switch (kRightStrokes[code - kFirstBoxCode]) {
      case Stroke::Single:
        return {glyph, U'─'};
      case Stroke::Double:
        return {glyph, U'═'};
      case Stroke::None:
        return {glyph, U' '};
    }
  }
  switch (code) {
    case 176:  // ░ ▒ ▓ █ ▄ ▀ fill both columns alike
    case 177:
    case 178:
    case 219:
    case 220:
    case 223:
      return {glyph, glyph};
    case 221:  // ▌ the left half of a wide cell is its first column
      return {U'█', U' '};
    case 222:  // ▐
      return {U' ', U'█'};
    default:
      return {glyph, U' '};
  }
}

PlainGlyph plainGlyphFor(char32_t glyph) {
  if (glyph > 32 && glyph < 127) return {LineSymbol::None, static_cast<char>(glyph)};
  if (glyph == U' ' || glyph == U'\u00A0') return {LineSymbol::None, ' '};
  const int code = cp437::fromUnicode(glyph);
  if (code < 0) return {LineSymbol::None, '?'};
  return plainForCode(static_cast<std::uint8_t>(code));
}

}  // namespace zorvana::terminal
