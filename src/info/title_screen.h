// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 80-column title screen shown once at start-up, until Esc.
#include <string_view>

#include "console/console.h"

namespace zorvana {

// The series line of the shipped whole series, as the game has always shown it.
inline constexpr std::string_view kShippedSeriesTitle = "Quandor Set #10 (Spanish/English)";

// `seriesTitle` (UTF-8) names the series in play under the game's title; a title
// wider than the frame is cut at its edge.
void showTitleScreen(Console& c, std::string_view seriesTitle = kShippedSeriesTitle);

}  // namespace zorvana
