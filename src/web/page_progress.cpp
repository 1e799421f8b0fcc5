// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/page_progress.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "console/cp437.h"
#include "web/browser_calls.h"

namespace zorvana::web {

// Keeps the solved puzzle numbers of one series as space-separated text in the browser's storage.
// solvedBefore comes first: it sets the series and loads the list kept for it, which solved then
// adds to and writes back whole. The list stays sorted and without duplicates, as the binary
// search in solved needs.
std::vector<std::int16_t> parseSolvedList(const std::string& text, std::int16_t count, bool& damaged) {
  damaged = false;
  std::vector<std::int16_t> solved;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    int number = 0;
    const auto parsed = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must parse: "7x" stops short of its end. With a count of 60, "61" fails too,
    // and one bad word discards the whole list.
    if (parsed.ec != std::errc{} || parsed.ptr != word.data() + word.size() || number < 1 || number > count) {
      damaged = true;
      return {};
    }
    solved.push_back(static_cast<std::int16_t>(number));
  }
  std::sort(solved.begin(), solved.end());
  solved.erase(std::unique(solved.begin(), solved.end()), solved.end());
  return solved;
}

std::string solvedListText(const std::vector<std::int16_t>& solved) {
  std::string text;
  for (const std::int16_t number : solved) text += (text.empty() ? "" : " ") + std::to_string(number);
  return text;
}

std::vector<std::int16_t> PageProgress::solvedBefore(const SeriesIdentity& series) {
  series_ = series;
  // The most a round can hold, written out, and room to spare.
  std::vector<char> text(std::size_t{6} * 32768 + 1);
  // A negative length counts as damage, zero as nothing kept.
  const int length = zv_progress_read(series.key.c_str(), text.data(), static_cast<int>(text.size()));
  bool damaged = length < 0;
  if (length > 0)
    solved_ =
        parseSolvedList(std::string(text.data(), static_cast<std::size_t>(length)), series.count, damaged);
  if (damaged) {
    solved_.clear();
    zv_storage_notice(
        "The progress kept for this series was damaged: it is left aside, and the round starts afresh.");
  }
  return solved_;
}

void PageProgress::solved(const Puzzle& puzzle) {
  std::string clue = puzzle.clue;
  // For a clue of blanks alone, npos + 1 wraps to 0 and everything is erased.
  clue.erase(clue.find_last_not_of(' ') + 1);
  zv_puzzle_solved(cp437::toUtf8(puzzle.answer.substr(0, 5)).c_str(), cp437::toUtf8(clue).c_str());
  if (series_.key.empty()) return;
  if (!std::binary_search(solved_.begin(), solved_.end(), puzzle.number)) {
    solved_.insert(std::upper_bound(solved_.begin(), solved_.end(), puzzle.number), puzzle.number);
  }
  // A round solved to its end starts afresh.
  if (std::cmp_greater_equal(solved_.size(), series_.count)) solved_.clear();
  zv_progress_write(series_.key.c_str(), solvedListText(solved_).c_str());
}

}  // namespace zorvana::web
