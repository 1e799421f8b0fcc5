// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/key_legend.h"

#include <string>

#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

constexpr int kBlueCap = color::kBlue;
constexpr int kRedCap = color::kRed;

void writeAt(Console& c, int row, int column, const std::string& text) {
  c.moveCursor(row, column);
  c.writeText(text);
}

// A function key's cap, green on the cap colour, and its caption beside it in the cap colour on black.
void keyCap(Console& c, int row, int column, int capBackground, const std::string& cap,
            const std::string& caption) {
  c.setColors(color::kGreen, capBackground);
  writeAt(c, row, column, cap);
  c.setColors(capBackground, color::kBlack);
  c.writeText(caption);
}

// Written where the cursor stands.
void writeIndicator(Console& c, Switch value) {
  if (value == Switch::On) {
    c.setColors(color::kLightGreen, color::kBlack);
    c.writeText("ON ");
  } else {
    c.setColors(color::kLightRed, color::kBlack);
    c.writeText("OFF");
  }
}

}  // namespace

void drawKeyLegend(Console& c, const Settings& settings) {
  c.setColors(color::kGreen, kBlueCap);
  keyCap(c, 20, 1, kBlueCap, " F1 ", "");
  c.writeLine(" HELP");
  keyCap(c, 22, 1, kBlueCap, " F9 ", " TIME-OUT");
  keyCap(c, 24, 1, kRedCap, " F10 ", " RESET");
  writeAt(c, 25, 7, "RECORDS");
  keyCap(c, 24, 18, kRedCap, " Esc ", "");
  writeAt(c, 25, 19, "END");
  keyCap(c, 24, 27, kBlueCap, " F6 ", " FRAME");
  writeAt(c, 25, 31, " COLORS");
  keyCap(c, 18, 27, kBlueCap, " F2 ", "");
  c.writeLine(" PEEK");
  keyCap(c, 22, 27, kRedCap, " F5 ", " NOISE ");
  writeIndicator(c, settings.noise);
  keyCap(c, 20, 27, kRedCap, " F4 ", " FRAME ");
  writeIndicator(c, settings.frameFlash);
  c.setColors(color::kGreen, color::kBlack);
}

void drawFlashIndicator(Console& c, Switch flash) {
  c.moveCursor(layout::kFlashIndicator.row, layout::kFlashIndicator.column);
  writeIndicator(c, flash);
}

void drawNoiseIndicator(Console& c, Switch noise) {
  c.moveCursor(layout::kNoiseIndicator.row, layout::kNoiseIndicator.column);
  writeIndicator(c, noise);
}

}  // namespace zorvana
