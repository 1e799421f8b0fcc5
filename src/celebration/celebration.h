// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The little celebration of a solved puzzle: the grid blinks in eight colours, each
// with a rising sweep of tones, then in yellow through a sweep up and back down.
#include "console/console.h"

namespace zorvana {

void celebrate(Console& c);

// Sixteen tones rising 40 Hz at a time from first_hz; a higher sweep plays longer tones.
void playRisingSweep(Console& c, int first_hz);

}  // namespace zorvana
