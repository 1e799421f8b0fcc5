// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The check of a file offered as a series: a series text, packed, or a puzzle file
// (a name ending in .rnd), read as the game would. The puzzle tool and the web
// page's series button share it, so both say the same about the same file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle_file/puzzle_listing.h"
#include "puzzle_file/puzzle_text.h"

namespace zorvana::series {

struct CheckedSeries {
  bool sound = false;
  std::int64_t puzzleCount = 0;  // as the game would count them in the whole file
  std::string puzzleFile;  // the text packed (up to the most the game holds), or the puzzle file as it is
  std::string faults;      // a line for each: "NAME:LINE: what" or "NAME: record N: what"
};

[[nodiscard]] bool isPuzzleFileName(std::string_view name);

// `name` decides the kind and heads each line of the faults.
[[nodiscard]] CheckedSeries checkSeriesFile(std::string_view name, std::string_view bytes);

// The faults of a series text, a line each: "NAME:LINE: what", then how many more
// there are when not all are listed.
[[nodiscard]] std::string faultLines(std::string_view name, const PackedSeries& series);

// What is odd about a puzzle file, a line each: "NAME: record N: what", then how
// many more there are.
[[nodiscard]] std::string noticeLines(std::string_view name, const SeriesListing& listing);

// Lines of faults or notices made safe to show: the file's name and the text's own
// characters as escapes where they are controls, bidirectional marks or separators,
// line by line, as the tool and the game show any outside text.
[[nodiscard]] std::string printableLines(std::string_view lines);

// Far more than the largest series text or puzzle file of 32,766 puzzles: a larger
// file is refused from its size, before it is read.
inline constexpr std::int64_t kMostFileMiB = 16;
inline constexpr std::int64_t kMostFileBytes = kMostFileMiB << 20;
// "NAME: is larger than 16 MiB, far beyond any series or puzzle file".
[[nodiscard]] std::string tooLargeText(std::string_view name);

// "1 puzzle", "12 puzzles".
[[nodiscard]] std::string countText(std::int64_t count);

}  // namespace zorvana::series
