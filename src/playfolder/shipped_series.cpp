// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/shipped_series.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <system_error>
#include <utility>

#include "console/game_file_names.h"
#include "console/printable_text.h"

namespace zorvana::playfolder {
namespace {

namespace fs = std::filesystem;

// A puzzle file's records, and the most a series holds, as the game reads them.
constexpr std::int64_t kRecordSize = 26;
// Comes to 851,916 bytes; titleOfSeriesFile does not read a longer file and names it by its path.
constexpr std::uintmax_t kMostPuzzleFileBytes = std::uintmax_t{32766} * 26;

// The largest index an installation has any use for: a longer file is no index.
constexpr std::uintmax_t kMostIndexBytes = std::uintmax_t{64} * 1024;

// The whole of a regular file of at most `mostBytes`; none for anything else. Opened
// without waiting and judged by what was opened, so that a FIFO put in a file's
// place never holds the start.
std::optional<std::string> fileText(const fs::path& file, std::uintmax_t mostBytes) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> text;
  // The size is checked before the buffer is made, so a huge file costs no memory.
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::uintmax_t>(status.st_size) <= mostBytes) {
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(descriptor, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // A file that ended early or failed to read gives none, never a part of its text.
    if (got == bytes.size()) text = std::move(bytes);
  }
  ::close(descriptor);
  return text;
}

// Counts whole records only: 60 bytes make 2 puzzles, and the 8 left over are ignored. A missing
// or unreadable file counts 0, which findPlayFolder takes as not installed.
std::int64_t puzzleCountOf(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return 0;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : static_cast<std::int64_t>(size / kRecordSize);
}

// The file need not exist: a series the index names without its file is still listed, with a count
// of 0.
ShippedSeries seriesOf(const fs::path& folder, const std::string& name, const std::string& title) {
  const fs::path file =
      name == kWholeSeriesName ? folder / kPuzzleFileName : folder / "series" / (name + ".rnd");
  return {name, title, file, puzzleCountOf(file)};
}

// A name as the index may give one: letters, digits and '-', so that no name leads
// out of the series' folder.
bool isSeriesName(std::string_view name) {
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

}  // namespace

// Takes the first place whose index yields at least one series; places are not merged. Only when
// no index does so is a lone whole series looked for, in the same order, and given without a
// title.
std::vector<ShippedSeries> shippedSeries(const std::vector<fs::path>& seriesPlaces) {
  for (const fs::path& place : seriesPlaces) {
    const fs::path folder = place.parent_path();
    const std::optional<std::string> index = fileText(folder / "series" / "index", kMostIndexBytes);
    if (!index) continue;
    std::vector<ShippedSeries> all;
    std::istringstream lines(*index);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty() || line.front() == '#') continue;
      // Two spaces or more part the name from the title: "ab-1  First steps" has its gap at 4 and
      // its title at 6. A line with a single space, no title or an unfit name is skipped, and the
      // rest of the index still counts.
      const std::size_t gap = line.find("  ");
      const std::size_t titleStart = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
      if (titleStart == std::string::npos || !isSeriesName(line.substr(0, gap))) continue;
      all.push_back(seriesOf(folder, line.substr(0, gap), line.substr(titleStart)));
    }
    if (!all.empty()) return all;
  }
  for (const fs::path& place : seriesPlaces) {
    if (puzzleCountOf(place) > 0) return {seriesOf(place.parent_path(), std::string(kWholeSeriesName), "")};
  }
  return {};
}

// Gives a copy, so the result does not depend on the list living on; the name must match exactly.
std::optional<ShippedSeries> shippedSeriesNamed(const std::vector<ShippedSeries>& all,
                                                std::string_view name) {
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const ShippedSeries& s) { return s.name == name; });
  if (found == all.end()) return std::nullopt;
  return *found;
}

std::string seriesListText(const std::vector<ShippedSeries>& all) {
  std::size_t widest = 0;
  for (const ShippedSeries& series : all) widest = std::max(widest, series.name.size());
  std::string text;
  for (const ShippedSeries& series : all) {
    // Pads each name to two past the widest, so the counts line up: beside "abcd", the name "ab"
    // gets four spaces.
    std::string line = series.name + std::string(widest + 2 - series.name.size(), ' ');
    std::array<char, 24> count{};
    std::snprintf(count.data(), count.size(), "%4lld puzzles", static_cast<long long>(series.puzzleCount));
    line += count.data();
    if (!series.title.empty()) line += "  " + series.title;
    // The line break is added after printableText, which shows controls as escapes and would
    // otherwise change it too.
    text += printableText(line) + "\n";
  }
  return text;
}

// Recognises a shipped series by its content, so a copy keeps its title wherever it lies.
std::string titleOfSeriesFile(const fs::path& file, const std::vector<ShippedSeries>& all) {
  const std::optional<std::string> bytes = fileText(file, kMostPuzzleFileBytes);
  if (bytes) {
    for (const ShippedSeries& series : all) {
      // The size is compared first, so that only files that could match are read. An untitled
      // series is passed over, as it has no title to give.
      if (series.title.empty() ||
          series.puzzleCount * kRecordSize != static_cast<std::int64_t>(bytes->size()))
        continue;
      // An unreadable shipped file gives none, which does not equal the bytes held here, so it
      // cannot match by accident.
      if (fileText(series.file, bytes->size()) == bytes) return series.title;
    }
  }
  const fs::path folder = file.parent_path().filename();
  // With no match the last folder and the file name serve as the title; a file directly in the
  // root has no folder name and gives its own name alone.
  return printableText((folder.empty() ? file.filename() : folder / file.filename()).string());
}

}  // namespace zorvana::playfolder
