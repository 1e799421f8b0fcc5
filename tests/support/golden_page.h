// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Golden screens: a page as the player should see it, written out as text and as its
// colour layers, and compared cell by cell; a page that differs is printed whole.
#include <map>
#include <string_view>

#include "console/text_screen.h"

namespace zorvana::testing {

// One line a row from row 1 (a raw string may start with a line break, which is
// skipped). A short row, or a missing one, is filled as a cleared page is: blanks,
// light grey (7) on black (0).
//  - text: UTF-8 glyphs; '?' stands for any glyph.
//  - foreground: as foregroundRow writes it (hex digits; blinking cells g-v); empty
//    when not compared. '?' stands for any colour; a capital letter G-Z for one colour,
//    the same wherever the letter stands.
//  - background: digits 0-7, '?' for any; empty when not compared.
struct GoldenPage {
  std::string_view text;
  std::string_view foreground;
  std::string_view background;
};

// Compares page `page` of `screen` with `golden`, failing the test at each row that
// differs. Returns the colour that each capital letter of the foreground stood for.
std::map<char, int> expectPage(const TextScreen& screen, int page, const GoldenPage& golden);

}  // namespace zorvana::testing
