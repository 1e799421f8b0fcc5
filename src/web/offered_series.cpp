// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/offered_series.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "puzzle_file/series_check.h"
#include "web/browser_calls.h"
#include "web/series_folder.h"

namespace zorvana::web {

// The page reads no file larger than the puzzle tool would, and the game takes none
// whose size the page gave as more than that, or as no size at all.
void takeOfferedSeries(const PageEvent& event) {
  if (event.kind != PageEventKind::Series) return;
  const double size = event.fileSize_bytes;
  if (!(size >= 0 && size <= static_cast<double>(series::kMostFileBytes))) {
    zv_series_refused((series::printableLines(series::tooLargeText(event.fileName)) + "\n").c_str());
    return;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(zv_series_file_length()));
  zv_series_file_copy(bytes.data());
  takeSeriesFile(event.fileName,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()),  // NOLINT: bytes as text
                                  bytes.size()));
}

}  // namespace zorvana::web
