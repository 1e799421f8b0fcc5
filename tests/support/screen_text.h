// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Golden screens: a page as text (one line a row, the glyphs as UTF-8) and as a
// colour layer, so that a failing comparison shows where the pages differ.
#include <ostream>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace zorvana::testing {

// Row `row` of a page, columns first..last, as UTF-8 (code 0 shows as a blank).
std::string rowText(const TextScreen& screen, int page, int row, int first = 1, int last = 0);
// The whole page, 25 lines joined by '\n', each as wide as the screen.
std::string pageText(const TextScreen& screen, int page);
// The score in the COUNT box of page 0 (-1 when the box holds no number).
int shownCount(const TextScreen& screen);
// The clock in the TIMER box of page 0, "MM:SS".
std::string shownClock(const TextScreen& screen);
// One character per cell: the foreground as a hex digit; a blinking cell in lower case
// letters "ghijklmnopqrstuv" in place of 0-f.
std::string foregroundRow(const TextScreen& screen, int page, int row);
// One digit per cell: the background 0-7.
std::string backgroundRow(const TextScreen& screen, int page, int row);

}  // namespace zorvana::testing

namespace zorvana {
// Lets a failing comparison of colours read as colours.
void PrintTo(const Attribute& attribute, std::ostream* out);
}  // namespace zorvana
