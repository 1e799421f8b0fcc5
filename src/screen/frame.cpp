// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/frame.h"

#include <cmath>

#include "shared/box_lines.h"
#include "shared/palette.h"

namespace zorvana {
namespace {

// Gives a layer its kept colour or a new one, and sets it for the writes that follow.
void chooseLayerColor(Console& c, int& layerColor, bool keep) {
  if (!keep) layerColor = newFrameColor(c);
  c.setColors(layerColor, color::kBlack);
}

}  // namespace

int newFrameColor(Console& c) {
  c.seedRandom(c.secondsSinceMidnight());
  return static_cast<int>(std::floor(c.randomFraction() * 15) + 1);
}

void Frame::drawPlay(Console& c, Switch flash) {
  drawPeekGrid(c, flash);
  drawRings(c, flash);
}

void Frame::drawPeekGrid(Console& c, Switch flash) {
  chooseLayerColor(c, gridColor_, keepsColours(flash));
  drawGridLines(c);
}

void Frame::recolor(Console& c, Switch flash) {
  chooseLayerColor(c, gridColor_, false);
  drawGridLines(c);
  drawRings(c, flash);
}

void Frame::drawRings(Console& c, Switch flash) {
  chooseLayerColor(c, innerColor_, keepsColours(flash));
  drawInnerFrame(c);
  const bool keepOuter = keepsColours(flash);
  chooseLayerColor(c, outerColor_, keepOuter);
  // The last layer drawn in kept colours ends the carry-over of the previous puzzle's colours.
  if (keepOuter) keepColours_ = false;
  drawOuterFrame(c);
}

}  // namespace zorvana
