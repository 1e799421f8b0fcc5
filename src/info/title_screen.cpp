// SPDX-License-Identifier: GPL-2.0-or-later
#include "info/title_screen.h"

#include <cmath>
#include <string>

#include "console/cp437.h"
#include "console/keys.h"
#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

constexpr const char* kTitle = "ZORVANA  LETTER  BOX";
constexpr const char* kSeries = "Quandor Set #10 (Spanish/English)";

int centredColumn(std::size_t length) {
  return static_cast<int>(std::nearbyint((80.0 - static_cast<double>(length)) / 2.0)) + 1;
}

}  // namespace

void showTitleScreen(Console& c) {
  c.setTextWidth(80);
  c.setCursorVisible(false);
  c.clearPage();

  c.setColors(color::kYellow, color::kBlue);
  const std::string rule = cp437::fromUtf8("═");
  std::string top = cp437::fromUtf8("╔");
  std::string bottom = cp437::fromUtf8("╚");
  for (int i = 0; i < 76; ++i) {
    top += rule;
    bottom += rule;
  }
  top += cp437::fromUtf8("╗");
  bottom += cp437::fromUtf8("╝");
  c.moveCursor(1, 2);
  c.writeText(top);
  c.moveCursor(24, 2);
  c.writeText(bottom);
  const std::string side = cp437::fromUtf8("║");
  for (const int column : {2, 79}) {
    for (int row = 2; row <= 23; ++row) {
      c.moveCursor(row, column);
      c.writeText(side);
    }
  }

  c.setColors(color::kYellow, color::kBlack);
  c.moveCursor(2, centredColumn(std::char_traits<char>::length(kTitle)));
  c.writeLine(kTitle);
  c.moveCursor(3, centredColumn(std::char_traits<char>::length(kSeries)));
  c.writeLine(kSeries);
  c.setColors(color::kYellow, color::kBlack);
  c.moveCursor(6, centredColumn(70));
  c.writeLine(std::string(70, '='));

  c.setColors(color::kRed, color::kBlack);
  c.moveCursor(16, 6);
  c.writeLine("Instructions for this program can be requested from within the program");
  c.moveCursor(17, 6);
  c.writeLine("by typing the F1 key.  For additional information and a listing of");
  c.moveCursor(18, 6);
  c.writeLine("other available programs, type README at the DOS prompt.");
  c.setColors(color::kYellow, color::kBlack);
  c.moveCursor(20, 6);
  c.writeLine("This program is not warranted or guaranteed in any way, and we will");
  c.moveCursor(21, 6);
  c.writeLine("not be liable for any losses incurred by its use.");

  c.moveCursor(23, 6);
  c.setColors(color::kCyan, color::kBlack);
  c.writeText("Type the Esc key to begin :");
  c.setCursorVisible(true, layout::kTallCursorStart, layout::kTallCursorStop);

  c.announce("Zorvana Letter Box, " + std::string(kSeries) + ": type the Esc key to begin");
  while (c.nextKey() != Key::Esc) c.beep();
  c.setCursorVisible(false);
}

}  // namespace zorvana
