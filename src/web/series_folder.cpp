// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/series_folder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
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

// A view of the text's own memory, not a copy: the text must live until the bytes have been used.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()),
          text.size()};  // NOLINT: bytes of the same object
}

// Puts a file into a series folder unless it is there: one transaction, so that two
// tabs starting together never replace each other's records.
bool createIfMissing(std::string_view seriesId, const std::string& name,
                     std::span<const std::uint8_t> bytes) {
  const std::string key = folderOf(seriesId) + "/" + name;
  // Zero and above both count as success; only a negative answer makes the callers give up on the
  // folder.
  return zv_store_create(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) >= 0;
}

bool createFirstRecords(std::string_view seriesId) {
  for (const FirstFile& file : kFirstRecords) {
    if (!createIfMissing(seriesId, file.name, bytesOf(file.bytes))) return false;
  }
  return true;
}

// A file's first bytes in the browser's storage, at most mostBytes of them, read
// without making the file (a missing file reads as empty); nothing when the
// storage refuses.
std::optional<std::string> storedBytes(std::string_view seriesId, const std::string& name,
                                       std::size_t mostBytes) {
  const std::string key = folderOf(seriesId) + "/" + name;
  constexpr std::size_t kChunkBytes = 64 * 1024;
  std::string read;
  std::vector<std::uint8_t> chunk(kChunkBytes);
  while (read.size() < mostBytes) {
    const int asked = static_cast<int>(std::min(kChunkBytes, mostBytes - read.size()));
    const int got = zv_store_read(key.c_str(), static_cast<double>(read.size()), chunk.data(), asked);
    if (got < 0) return std::nullopt;
    read.append(chunk.begin(), chunk.begin() + got);
    if (got < asked) break;
  }
  return read;
}

// Whether the file holds exactly these bytes.
bool holdsExactly(std::string_view seriesId, const std::string& name, std::string_view bytes) {
  return storedBytes(seriesId, name, bytes.size() + 1) == bytes;
}

std::string seriesAskedFor() {
  std::array<char, 128> id{};
  const int length = zv_series_id(id.data(), static_cast<int>(id.size()));
  // No id, or a failed call, means the shipped series. Otherwise the id is cut by the returned
  // length and not by a terminating zero.
  if (length <= 0) return std::string(kShippedSeriesId);
  return {id.data(), static_cast<std::size_t>(length)};
}

// Whether the folder of a series of the player's own still holds its puzzle file
// (the browser may have cleared the page's storage, or something else written
// under its key).
bool holdsPuzzles(std::string_view seriesId) {
  const auto puzzles = storedBytes(seriesId, kPuzzleFileName, 1);
  return puzzles && !puzzles->empty();
}

// Sixteen hex digits of a hash of a puzzle file: the same for the same puzzles.
std::string contentNameOf(std::string_view puzzleFile) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : puzzleFile) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 1099511628211ULL;
  }
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string name;
  for (int shift = 60; shift >= 0; shift -= 4)
    name.push_back(kDigits.at((hash >> static_cast<unsigned>(shift)) & 0xFU));
  return name;
}

// A name for a series of the player's own, the same for the same puzzles, so that
// giving the same file again plays on with its records.
std::string seriesIdOf(std::string_view puzzleFile) {
  return "own-" + contentNameOf(puzzleFile);
}

// The folder of a shipped series is named after its puzzles, as a series of the
// player's own is: a build that changes the series gives a returning player the
// new one, with records of its own, and one that leaves it as it was plays on with
// its records.
std::string shippedFolderOf(std::string_view puzzleFile) {
  return std::string(kShippedSeriesId) + "-" + contentNameOf(puzzleFile);
}

// The pages of earlier builds kept a shipped series in the folder named after the
// page's choice of it, whatever its puzzles: where that folder holds these very
// puzzles, its records are theirs.
bool takeOverEarlierRecords(std::string_view seriesId, std::string_view earlierFolder,
                            std::string_view puzzleFile) {
  if (!holdsExactly(earlierFolder, kPuzzleFileName, puzzleFile)) return true;
  // A record file is its few bytes; more than this is no file the game ever made.
  constexpr std::size_t kMostRecordFileBytes = 64 * 1024;
  for (const FirstFile& file : kFirstRecords) {
    const auto record = storedBytes(earlierFolder, file.name, kMostRecordFileBytes);
    if (record && !record->empty() && !createIfMissing(seriesId, file.name, bytesOf(*record))) return false;
  }
  return true;
}

// The folder of a shipped series, holding exactly its puzzles: anything else found
// under the puzzle file's key (nothing, an empty file, other bytes, a value that is
// no file) is replaced by them.
bool prepareShippedFolder(const std::string& seriesId, std::string_view earlierFolder,
                          const std::string& puzzleFile) {
  if (!holdsExactly(seriesId, kPuzzleFileName, puzzleFile)) {
    const std::string key = folderOf(seriesId) + "/" + kPuzzleFileName;
    const auto bytes = bytesOf(puzzleFile);
    if (zv_store_replace(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) < 0) return false;
  }
  return takeOverEarlierRecords(seriesId, earlierFolder, puzzleFile);
}

std::string shippedPuzzleFile() {
  return series::packSeriesText(kShippedSeriesText).fileBytes;
}

std::unique_ptr<FileStore> filesInMemory(const std::string& puzzles) {
  auto files = std::make_unique<SessionFileStore>();
  files->put(kPuzzleFileName, {puzzles.begin(), puzzles.end()});
  for (const FirstFile& file : kFirstRecords) files->put(file.name, {file.bytes.begin(), file.bytes.end()});
  return files;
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
  const std::string shippedPuzzles = shippedPuzzleFile();
  if (!IndexedDbFileStore::available()) {
    zv_storage_notice(
        "Your records will not be kept: this browser gives the page no storage (a private window, or storage "
        "switched off). The game plays the shipped series as usual.");
    return filesInMemory(shippedPuzzles);
  }
  std::string seriesId = seriesAskedFor();
  const MenuSeries* menu = menuSeriesOf(seriesId);
  const bool own = seriesId != kShippedSeriesId && menu == nullptr && holdsPuzzles(seriesId);
  if (!own && menu == nullptr) seriesId = std::string(kShippedSeriesId);
  // A shipped series' folder is named after its puzzles; the one named after the
  // choice is where earlier builds kept it.
  std::string folder = seriesId;
  bool ready = false;
  if (own) {
    ready = createFirstRecords(folder);
  } else {
    const std::string puzzles =
        menu != nullptr ? series::packSeriesText(menu->text).fileBytes : shippedPuzzles;
    folder = shippedFolderOf(puzzles);
    ready = prepareShippedFolder(folder, seriesId, puzzles) && createFirstRecords(folder);
  }
  if (!ready) {
    zv_storage_notice(
        "Your records will not be kept: the browser's storage refused the game's files (it may be full). The "
        "game plays the shipped series as usual.");
    return filesInMemory(shippedPuzzles);
  }
  if (seriesTitle != nullptr) {
    *seriesTitle = menu != nullptr ? std::string(menu->title) : own ? titleKeptFor(folder) : std::string();
  }
  return std::make_unique<IndexedDbFileStore>(folderOf(folder));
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
