// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/key_legend.h"

#include <string_view>

#include "shared/layout.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// Paints the function-key captions from a table of fixed cells and refreshes the two switch states
// in place. keyCap draws a key and leaves the cursor and colours ready for whatever continues its
// caption, so the order of calls in drawKeyLegend matters. Later redraws of a single state find
// its cell again through indicatorOf, which computes it from the key's texts.
constexpr int kBlueCap = color::kBlue;
constexpr int kRedCap = color::kRed;

// A key of the legend: its cap, green on the cap colour, and its caption beside it in
// the cap colour on black.
struct LegendKey {
  ScreenCell at;
  int capBackground;
  std::string_view cap;
  std::string_view caption;
};

constexpr LegendKey kHelpKey{{20, 1}, kBlueCap, " F1 ", ""};
constexpr LegendKey kTimeOutKey{{22, 1}, kBlueCap, " F9 ", " TIME-OUT"};
constexpr LegendKey kResetKey{{24, 1}, kRedCap, " F10 ", " RESET"};
constexpr LegendKey kEndKey{{24, 18}, kRedCap, " Esc ", ""};
constexpr LegendKey kFrameColoursKey{{24, 27}, kBlueCap, " F6 ", " FRAME"};
constexpr LegendKey kPeekKey{{18, 27}, kBlueCap, " F2 ", ""};
constexpr LegendKey kNoiseKey{{22, 27}, kRedCap, " F5 ", " NOISE "};
constexpr LegendKey kFrameFlashKey{{20, 27}, kRedCap, " F4 ", " FRAME "};
// The second rows of captions, under their keys.
constexpr ScreenCell kResetCaptionEnd{25, 7};
constexpr ScreenCell kEndCaption{25, 19};
constexpr ScreenCell kFrameColoursCaptionEnd{25, 31};

// A switch's state stands right after its key's caption.
constexpr ScreenCell indicatorOf(const LegendKey& key) {
  // For F4 the cap has 4 characters and the caption 7, so 27 + 11 gives column 38, and the
  // three-character state fills columns 38 to 40, the end of the row. A longer caption would not
  // fit.
  return {key.at.row, key.at.column + static_cast<int>(key.cap.size() + key.caption.size())};
}

void writeAt(Console& c, ScreenCell at, std::string_view text) {
  c.moveCursor(at.row, at.column);
  c.writeText(text);
}

void keyCap(Console& c, const LegendKey& key) {
  c.setColors(color::kGreen, key.capBackground);
  writeAt(c, key.at, key.cap);
  c.setColors(key.capBackground, color::kBlack);
  c.writeText(key.caption);
}

// Written where the cursor stands.
void writeIndicator(Console& c, Switch value) {
  if (value == Switch::On) {
    c.setColors(color::kLightGreen, color::kBlack);
    // The trailing blank makes this as wide as OFF, so switching on wipes the last F of the old
    // state.
    c.writeText("ON ");
  } else {
    c.setColors(color::kLightRed, color::kBlack);
    c.writeText("OFF");
  }
}

}  // namespace

void drawKeyLegend(Console& c, const Settings& settings) {
  c.setColors(color::kGreen, kBlueCap);
  keyCap(c, kHelpKey);
  c.writeLine(" HELP");
  keyCap(c, kTimeOutKey);
  keyCap(c, kResetKey);
  // Still in the red on black that keyCap left. Column 7 sets the word under RESET, whose R
  // follows a five-character cap and a blank.
  writeAt(c, kResetCaptionEnd, "RECORDS");
  keyCap(c, kEndKey);
  writeAt(c, kEndCaption, "END");
  keyCap(c, kFrameColoursKey);
  writeAt(c, kFrameColoursCaptionEnd, " COLORS");
  keyCap(c, kPeekKey);
  c.writeLine(" PEEK");
  keyCap(c, kNoiseKey);
  // Must directly follow keyCap, which leaves the cursor where the state belongs.
  writeIndicator(c, settings.noise);
  keyCap(c, kFrameFlashKey);
  writeIndicator(c, settings.frameFlash);
  c.setColors(color::kGreen, color::kBlack);
}

void drawFlashIndicator(Console& c, Switch flash) {
  const ScreenCell at = indicatorOf(kFrameFlashKey);
  c.moveCursor(at.row, at.column);
  writeIndicator(c, flash);
}

void drawNoiseIndicator(Console& c, Switch noise) {
  const ScreenCell at = indicatorOf(kNoiseKey);
  c.moveCursor(at.row, at.column);
  writeIndicator(c, noise);
}

}  // namespace zorvana
