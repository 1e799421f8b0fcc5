// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/page_event.h"

#include <array>

namespace zorvana::web {

PageEvent pageEventOf(std::string_view text) {
  std::array<std::string_view, 4> fields{};
  for (std::string_view& field : fields) {
    const std::size_t tab = text.find('\t');
    // Without a tab left, substr takes the whole rest and the next turn starts from an empty text.
    // "tap\t12\t34" gives "tap", "12", "34" and an empty third; anything after a fourth tab is
    // dropped.
    field = text.substr(0, tab);
    text = tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);
  }
  return {.kind = fields[0], .first = fields[1], .second = fields[2], .third = fields[3]};
}

int wholeNumberOf(std::string_view field) {
  // Longer than any pixel of the screen could be, and short enough never to overflow.
  constexpr std::size_t kMostDigits = 6;
  // An empty field has to be refused here, or the loop would not run and the answer would be 0, a
  // valid pixel.
  if (field.empty() || field.size() > kMostDigits) return -1;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

keys::Held heldIn(std::string_view names) {
  return {.shift = names.find("shift") != std::string_view::npos,
          .ctrl = names.find("ctrl") != std::string_view::npos,
          .alt = names.find("alt") != std::string_view::npos};
}

}  // namespace zorvana::web
