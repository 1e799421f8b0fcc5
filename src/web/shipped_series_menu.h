// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The shipped series by level and topic that the page's menu offers beside the whole
// one, each built in as its text.
#include <span>
#include <string>
#include <string_view>

namespace zorvana::web {

struct MenuSeries {
  std::string_view name;   // as the terminal game's --series takes it
  std::string_view title;  // the title line of its text
  std::string_view text;
};

// In the order of the menu; generated from data/series when the build is configured.
extern const std::span<const MenuSeries> kMenuSeries;

// The id the page keeps for a series of the menu, and the series of an id; none
// for the whole series' id and for a series of the player's own.
std::string menuSeriesId(const MenuSeries& series);
const MenuSeries* menuSeriesOf(std::string_view seriesId);

}  // namespace zorvana::web
