// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/offered_series.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "puzzle_file/series_check.h"
#include "web/browser_calls.h"
#include "web/series_folder.h"

namespace zorvana::web {

// A series file the player gave, "series\t<file name>\t<size>", taken whenever the
// game next waits. The page reads no file larger than the puzzle tool would.
void takeOfferedSeries(const std::string& event) {
  constexpr std::string_view kSeries = "series\t";
  if (event.rfind(kSeries, 0) != 0) return;
  const std::size_t sizeAt = event.rfind('\t');
  const std::string name = event.substr(kSeries.size(), sizeAt - kSeries.size());
  const std::string_view sizeText = std::string_view(event).substr(sizeAt + 1);
  std::int64_t size = 0;
  const auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (parsed.ec != std::errc{} || size > series::kMostFileBytes) {
    zv_series_refused((series::printableLines(series::tooLargeText(name)) + "\n").c_str());
    return;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(zv_series_file_length()));
  zv_series_file_copy(bytes.data());
  takeSeriesFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()),  // NOLINT: bytes as text
                                        bytes.size()));
}

}  // namespace zorvana::web
