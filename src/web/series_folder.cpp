// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/series_folder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "console/printable_text.h"
#include "puzzle_file/puzzle_format.h"
#include "puzzle_file/puzzle_text.h"
#include "puzzle_file/series_check.h"
#include "records/records.h"
#include "web/browser_calls.h"
#include "web/indexed_db_file_store.h"
#include "web/session_file_store.h"
#include "web/shipped_series_menu.h"

namespace zorvana::web {
namespace {

std::string folderOf(std::string_view seriesId) {
  return "series/" + std::string(seriesId);
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()),
          text.size()};  // NOLINT: bytes of the same object
}

// Puts a file into a series folder unless it is there: one transaction, so that two
// tabs starting together never replace each other's records.
bool createIfMissing(std::string_view seriesId, const std::string& name,
                     std::span<const std::uint8_t> bytes) {
  const std::string key = folderOf(seriesId) + "/" + name;
  return zv_store_create(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) >= 0;
}

bool createFirstRecords(std::string_view seriesId) {
  for (const FirstFile& file : kFirstRecords) {
    if (!createIfMissing(seriesId, file.name, bytesOf(file.bytes))) return false;
  }
  return true;
}

std::string shippedPuzzleFile() {
  return series::packSeriesText(kShippedSeriesText).fileBytes;
}

std::string seriesAskedFor() {
  std::array<char, 128> id{};
  const int length = zv_series_id(id.data(), static_cast<int>(id.size()));
  if (length <= 0) return std::string(kShippedSeriesId);
  return {id.data(), static_cast<std::size_t>(length)};
}

// Whether the folder of a series of the player's own still holds its puzzle file
// (the browser may have cleared the page's storage).
bool holdsPuzzles(std::string_view seriesId) {
  IndexedDbFileStore files(folderOf(seriesId));
  try {
    const FileId file = files.open(kPuzzleFileName, FileAccess::ReadOnly);
    const std::int64_t length = files.length(file);
    files.close(file);
    return length > 0;
  } catch (const FileFailure&) {
    return false;
  }
}

std::unique_ptr<FileStore> filesInMemory() {
  auto files = std::make_unique<SessionFileStore>();
  const std::string puzzles = shippedPuzzleFile();
  files->put(kPuzzleFileName, {puzzles.begin(), puzzles.end()});
  for (const FirstFile& file : kFirstRecords) files->put(file.name, {file.bytes.begin(), file.bytes.end()});
  return files;
}

// A name for a series of the player's own, the same for the same puzzles, so that
// giving the same file again plays on with its records.
std::string seriesIdOf(std::string_view puzzleFile) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : puzzleFile) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 1099511628211ULL;
  }
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string id = "own-";
  for (int shift = 60; shift >= 0; shift -= 4)
    id.push_back(kDigits.at((hash >> static_cast<unsigned>(shift)) & 0xFU));
  return id;
}

// Beside a series of the player's own, the title it is named by.
constexpr const char* kTitleFileName = "title.txt";

std::string titleKeptFor(std::string_view seriesId) {
  IndexedDbFileStore files(folderOf(seriesId));
  try {
    const FileId file = files.open(kTitleFileName, FileAccess::ReadOnly);
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::min<std::int64_t>(files.length(file), 400)));
    bytes.resize(files.readAt(file, 0, bytes));
    files.close(file);
    return {bytes.begin(), bytes.end()};
  } catch (const FileFailure&) {
    return {};
  }
}

// The title line of a series text ("# Colours" names it Colours), else the name of
// the file it came in, shown safely.
std::string titleOfGivenSeries(const std::string& fileName, std::string_view bytes) {
  std::string_view first = bytes.substr(0, bytes.find('\n'));
  if (first.starts_with('#')) {
    first.remove_prefix(first.find_first_not_of("# ") == std::string_view::npos
                            ? first.size()
                            : first.find_first_not_of("# "));
    while (!first.empty() && (first.back() == '\r' || first.back() == ' ')) first.remove_suffix(1);
    if (!first.empty()) return printableText(first.substr(0, 100));
  }
  return printableText(fileName);
}

}  // namespace

std::unique_ptr<FileStore> openSeriesFolder(std::string* seriesTitle) {
  if (!IndexedDbFileStore::available()) {
    zv_storage_notice(
        "Your records will not be kept: this browser gives the page no storage (a private window, or storage "
        "switched off). The game plays the shipped series as usual.");
    return filesInMemory();
  }
  std::string seriesId = seriesAskedFor();
  const MenuSeries* menu = menuSeriesOf(seriesId);
  if (seriesId != kShippedSeriesId && menu == nullptr && !holdsPuzzles(seriesId)) seriesId = kShippedSeriesId;
  std::string puzzles;
  if (seriesId == kShippedSeriesId) puzzles = shippedPuzzleFile();
  if (menu != nullptr) puzzles = series::packSeriesText(menu->text).fileBytes;
  const bool created = (puzzles.empty() || createIfMissing(seriesId, kPuzzleFileName, bytesOf(puzzles))) &&
                       createFirstRecords(seriesId);
  if (!created) {
    zv_storage_notice(
        "Your records will not be kept: the browser's storage refused the game's files (it may be full). The "
        "game plays the shipped series as usual.");
    return filesInMemory();
  }
  if (seriesTitle != nullptr) {
    *seriesTitle = menu != nullptr                ? std::string(menu->title)
                   : seriesId == kShippedSeriesId ? std::string()
                                                  : titleKeptFor(seriesId);
  }
  return std::make_unique<IndexedDbFileStore>(folderOf(seriesId));
}

void takeSeriesFile(const std::string& fileName, std::string_view bytes) {
  const series::CheckedSeries checked = series::checkSeriesFile(fileName, bytes);
  if (!checked.sound || checked.puzzleCount < 1) {
    const std::string faults = checked.faults.empty() ? fileName + ": holds no puzzles\n" : checked.faults;
    zv_series_refused(series::printableLines(faults).c_str());
    return;
  }
  if (!IndexedDbFileStore::available()) {
    zv_series_refused("A series of your own needs the browser's storage, which this page is not given.\n");
    return;
  }
  const std::string seriesId = seriesIdOf(checked.puzzleFile);
  if (!createIfMissing(seriesId, kPuzzleFileName, bytesOf(checked.puzzleFile)) ||
      !createFirstRecords(seriesId) ||
      !createIfMissing(seriesId, kTitleFileName, bytesOf(titleOfGivenSeries(fileName, bytes)))) {
    zv_series_refused("The browser's storage refused the series (it may be full).\n");
    return;
  }
  const std::string description =
      series::printableLines(fileName) + " (" + series::countText(checked.puzzleCount) + ")";
  zv_series_ready(seriesId.c_str(), description.c_str());
}

}  // namespace zorvana::web
