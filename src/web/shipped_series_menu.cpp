// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/shipped_series_menu.h"

namespace zorvana::web {
namespace {

// Builds the page's id for a menu series by putting a prefix before its name, and finds the series
// again by stripping that prefix and comparing names exactly.
constexpr std::string_view kMenuIdPrefix = "shipped-";

}  // namespace

std::string menuSeriesId(const MenuSeries& series) {
  return std::string(kMenuIdPrefix) + std::string(series.name);
}

const MenuSeries* menuSeriesOf(std::string_view seriesId) {
  if (!seriesId.starts_with(kMenuIdPrefix)) return nullptr;
  for (const MenuSeries& series : kMenuSeries) {
    if (series.name == seriesId.substr(kMenuIdPrefix.size())) return &series;
  }
  return nullptr;
}

}  // namespace zorvana::web
