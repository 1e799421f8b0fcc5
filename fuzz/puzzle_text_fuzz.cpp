// SPDX-License-Identifier: GPL-2.0-or-later
// The puzzle tool's series text of any bytes, and any puzzle file listed as text:
// a listing must pack again to the very bytes it was made from.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_session.h"
#include "puzzle_file/puzzle_listing.h"
#include "puzzle_file/puzzle_text.h"

// libFuzzer calls the target by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvana;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const series::PackedSeries packed = series::packSeriesText(bytes);
  if (packed.faults.empty()) {
    fuzzing::require(packed.fileBytes.size() >= static_cast<std::size_t>(packed.puzzleLines) * 26,
                     "every puzzle line gives a record");
  }
  for (const auto& fault : packed.faults) fuzzing::require(fault.line >= 1, "faults name a line");

  const series::SeriesListing listing = series::listPuzzleFile(bytes);
  const series::PackedSeries again = series::packSeriesText(listing.text);
  // Packing refuses only what the listing warned of: a repeated answer, or a file
  // in which the game counts no puzzle.
  if (!again.faults.empty()) {
    const bool warned = std::any_of(listing.notices.begin(), listing.notices.end(), [](const auto& notice) {
      return notice.message.find("pack refuses") != std::string::npos ||
             notice.message.find("counts no puzzle") != std::string::npos;
    });
    fuzzing::require(warned, "a listing packs without a fault unless it warned");
    return 0;
  }
  fuzzing::require(again.fileBytes == bytes, "a listing packs to the file it lists");
  return 0;
}
