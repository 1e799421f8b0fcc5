// SPDX-License-Identifier: GPL-2.0-or-later
#include "celebration/celebration.h"

#include "shared/box_lines.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// Blinking blue, green, cyan, red, magenta, brown, light blue, light green: one
// rising sweep after each.
constexpr int kSweepColors[] = {
    color::blinking(color::kBlue),      color::blinking(color::kGreen),      color::blinking(color::kCyan),
    color::blinking(color::kRed),       color::blinking(color::kMagenta),    color::blinking(color::kBrown),
    color::blinking(color::kLightBlue), color::blinking(color::kLightGreen),
};
constexpr int kClosingColor = color::blinking(color::kYellow);  // held through the closing sweep

constexpr int kFirstSweep_hz = 600;
constexpr int kSweepTones = 16;
constexpr int kSweepStep_hz = 40;
constexpr int kSweepRise_hz = 100;         // from one sweep's first pitch to the next one's
constexpr double kSweepHzPerTick = 900.0;  // a higher sweep plays longer tones

constexpr int kClosingLow_hz = 360;
constexpr int kClosingHigh_hz = 1510;
constexpr int kClosingStep_hz = 10;

void drawGridIn(Console& c, int foreground) {
  c.setColors(foreground);
  drawGridLines(c);
}

// Up and back down again; the top pitch sounds twice at the turn.
void playClosingSweep(Console& c) {
  for (int f = kClosingLow_hz; f <= kClosingHigh_hz; f += kClosingStep_hz) c.playTone(f, 1);
  for (int f = kClosingHigh_hz; f >= kClosingLow_hz; f -= kClosingStep_hz) c.playTone(f, 1);
}

}  // namespace

void playRisingSweep(Console& c, int first_hz) {
  const double ticks = first_hz / kSweepHzPerTick;
  for (int i = 0; i < kSweepTones; ++i) c.playTone(first_hz + i * kSweepStep_hz, ticks);
}

void celebrate(Console& c) {
  int sweep_hz = kFirstSweep_hz;
  for (const int foreground : kSweepColors) {
    drawGridIn(c, foreground);
    playRisingSweep(c, sweep_hz);
    sweep_hz += kSweepRise_hz;
  }
  drawGridIn(c, kClosingColor);
  playClosingSweep(c);
}

}  // namespace zorvana
