// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/screen_text.h"

#include <stdexcept>

#include "console/cp437.h"

namespace zorvana::testing {

// Reads pages of a TextScreen back as strings a test can compare, with rows and columns counted
// from 1. The page text, the count and the clock all go through rowText, which gathers the codes
// of the cells and converts them to UTF-8 in one go. The colour layers read the attributes cell by
// cell instead.
std::string rowText(const TextScreen& screen, int page, int row, int first, int last) {
  if (last == 0) last = screen.width();
  std::string codes;
  for (int column = first; column <= last; ++column) {
    const auto code = screen.cell(page, row, column).code;
    codes.push_back(static_cast<char>(code == 0 ? ' ' : code));
  }
  return cp437::toUtf8(codes);
}

std::string pageText(const TextScreen& screen, int page) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) text += '\n';
    text += rowText(screen, page, row);
  }
  return text;
}

int shownCount(const TextScreen& screen) {
  const std::string box = rowText(screen, 0, 21, 19, 22);
  const auto first = box.find_first_not_of(' ');
  if (first == std::string::npos) return -1;
  // Both failures of std::stoi, no digits and a value out of range, derive from logic_error. A box
  // of "  42" is cut to "42" and gives 42.
  try {
    return std::stoi(box.substr(first));
  } catch (const std::logic_error&) {
    return -1;
  }
}

std::string shownClock(const TextScreen& screen) {
  return rowText(screen, 0, 12, 33, 37);
}

std::string foregroundRow(const TextScreen& screen, int page, int row) {
  static constexpr char kSteady[] = "0123456789abcdef";
  static constexpr char kBlinking[] = "ghijklmnopqrstuv";
  std::string layer;
  for (int column = 1; column <= screen.width(); ++column) {
    const Attribute a = screen.cell(page, row, column).attribute;
    // The foreground is the index and must be 0-15: 2 gives '2' when steady and 'i' when blinking.
    layer.push_back(a.blink ? kBlinking[a.foreground] : kSteady[a.foreground]);
  }
  return layer;
}

std::string backgroundRow(const TextScreen& screen, int page, int row) {
  std::string layer;
  for (int column = 1; column <= screen.width(); ++column) {
    layer.push_back(static_cast<char>('0' + screen.cell(page, row, column).attribute.background));
  }
  return layer;
}

}  // namespace zorvana::testing

namespace zorvana {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Attribute.
void PrintTo(const Attribute& attribute, std::ostream* out) {
  *out << "{" << int{attribute.foreground} << (attribute.blink ? " blinking" : "") << " on "
       << int{attribute.background} << "}";
}
}  // namespace zorvana
