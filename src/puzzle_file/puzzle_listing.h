// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A puzzle file written back as series text, with what is odd about it: the text
// packs again to the same bytes, and nothing the file holds is left unsaid.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvana::series {

// Something about a puzzle file that a series maker should know; record 0 is the
// file as a whole.
struct FileNotice {
  int record = 0;
  std::string message;
};

struct SeriesListing {
  std::string text;
  std::vector<FileNotice> notices;  // the first kMostListedFaults of them
  std::int64_t unlistedNotices = 0;
};

// The text is left empty for a check, which needs only the notices.
enum class ListingText { Written, Left };

SeriesListing listPuzzleFile(std::string_view fileBytes, ListingText text = ListingText::Written);

}  // namespace zorvana::series
