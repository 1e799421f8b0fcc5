// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/series_check.h"

#include <cctype>

#include "console/printable_text.h"
#include "puzzle_file/puzzle_format.h"

namespace zorvana::series {

// Checks a file given as a name and its bytes, and words the outcome for the user. The name alone
// decides the path: an ending of .rnd in any case means a puzzle file, which is listed for its
// notices, and anything else is packed as series text for its faults. checkSeriesFile brings both
// paths to one result of messages, verdict, file bytes and count, and the small functions around
// it shape the lines.
bool isPuzzleFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".rnd";
  if (name.size() < kExtension.size()) return false;
  std::string ending(name.substr(name.size() - kExtension.size()));
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == kExtension;
}

namespace {

// Takes the singular in `what` and adds the s itself; with nothing unlisted it gives an empty
// string, so callers append it untested.
std::string unlistedLine(std::string_view name, std::int64_t unlisted, std::string_view what) {
  if (unlisted == 0) return {};
  return std::string(name) + ": " + std::to_string(unlisted) + " more " + std::string(what) +
         (unlisted == 1 ? "" : "s") + " not listed; put these right and check again\n";
}

}  // namespace

std::string faultLines(std::string_view name, const PackedSeries& series) {
  std::string lines;
  for (const auto& fault : series.faults)
    lines += std::string(name) + ":" + std::to_string(fault.line) + ": " + fault.message + "\n";
  return lines + unlistedLine(name, series.unlistedFaults, "fault");
}

std::string noticeLines(std::string_view name, const SeriesListing& listing) {
  std::string lines;
  for (const auto& notice : listing.notices) {
    lines += std::string(name) + ": ";
    // Record 0 stands for the whole file and gets no number.
    if (notice.record > 0) lines += "record " + std::to_string(notice.record) + ": ";
    lines += notice.message + "\n";
  }
  return lines + unlistedLine(name, listing.unlistedNotices, "notice");
}

CheckedSeries checkSeriesFile(std::string_view name, std::string_view bytes) {
  CheckedSeries checked;
  std::int64_t unpackedBytes = 0;
  if (isPuzzleFileName(name)) {
    const SeriesListing listing = listPuzzleFile(bytes, ListingText::Left);
    checked.faults = noticeLines(name, listing);
    // Looking at the list alone is enough here and for faults below: entries go unlisted only once
    // the list is full.
    checked.sound = listing.notices.empty();
    checked.puzzleFile = std::string(bytes);
  } else {
    PackedSeries series = packSeriesText(bytes);
    checked.faults = faultLines(name, series);
    checked.sound = series.faults.empty();
    // Filled even when the text has faults, so look at `sound` before using it.
    checked.puzzleFile = std::move(series.fileBytes);
    unpackedBytes = series.unpackedBytes;
  }
  // The unpacked records are added so that the count is not held down at the limit: 32,767 sound
  // puzzles pack 32,766 records and leave 26 bytes over, which gives 32,767.
  checked.puzzleCount = countPuzzles(static_cast<std::int64_t>(checked.puzzleFile.size()) + unpackedBytes);
  return checked;
}

std::string printableLines(std::string_view lines) {
  std::string shown;
  while (!lines.empty()) {
    // Split here so that the newlines stay as they are and only the text between them goes through
    // printableText.
    const std::size_t end = lines.find('\n');
    shown += printableText(lines.substr(0, end));
    if (end == std::string_view::npos) break;
    shown += '\n';
    lines.remove_prefix(end + 1);
  }
  return shown;
}

std::string tooLargeText(std::string_view name) {
  return std::string(name) + ": is larger than " + std::to_string(kMostFileMiB) +
         " MiB, far beyond any series or puzzle file";
}

std::string countText(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " puzzle" : " puzzles");
}

}  // namespace zorvana::series
