// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace zorvana {
namespace {

// The characters that change how the text around them is laid out or read.
bool isLayoutControl(char32_t c) {
  return (c >= 0x80 && c <= 0x9F)         // C1 controls, CSI and OSC among them
         || c == 0x061C                   // Arabic letter mark
         || c == 0x200E || c == 0x200F    // left-to-right and right-to-left marks
         || (c >= 0x202A && c <= 0x202E)  // embeddings and overrides
         || (c >= 0x2066 && c <= 0x2069)  // isolates
         || c == 0x2028 || c == 0x2029    // line and paragraph separators
         || c == 0xFEFF;                  // an invisible byte order mark
}

void appendByteEscape(std::string& out, unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", byte);
  out += escape;
}

// The length of the valid UTF-8 sequence at the start of `text` and its value; 0
// when it is not one (overlong forms and surrogates included).
std::size_t decodeUtf8(std::string_view text, char32_t& value) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1FU;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0FU;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07U;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0U) != 0x80U) return 0;
    value = (value << 6U) | (next & 0x3FU);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) {
      if (byte == '\\') {
        out += "\\\\";
      } else if (byte < 0x20 || byte == 0x7F) {
        appendByteEscape(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      text.remove_prefix(1);
      continue;
    }
    char32_t value = 0;
    const std::size_t length = decodeUtf8(text, value);
    if (length == 0) {
      appendByteEscape(out, byte);
      text.remove_prefix(1);
      continue;
    }
    if (isLayoutControl(value)) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\u{%04x}", static_cast<unsigned>(value));
      out += escape;
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace zorvana
