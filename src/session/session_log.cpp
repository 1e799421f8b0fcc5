// SPDX-License-Identifier: GPL-2.0-or-later
#include "session/session_log.h"

#include <algorithm>
#include <utility>

#include "console/cp437.h"
#include "console/printable_text.h"
#include "playfolder/progress_file.h"

namespace zorvana::session {

// Keeps the solved puzzles in memory and, given a folder, records progress there too. solvedBefore
// sets the series that later solved calls write under, so it must come first for progress to be
// kept. Warnings gather for the caller to show.
SessionLog::SessionLog(std::optional<std::filesystem::path> progressFolder)
    : folder_(std::move(progressFolder)) {}

std::vector<std::int16_t> SessionLog::solvedBefore(const SeriesIdentity& series) {
  series_ = series;
  if (!folder_) return {};
  playfolder::ProgressNote note = playfolder::loadProgress(*folder_, series.key, series.count);
  if (!note.warning.empty()) warnOnce(note.warning);
  return std::move(note.solved);
}

void SessionLog::solved(const Puzzle& puzzle) {
  solved_.push_back(puzzle);
  // The puzzle is already in solved_, so wordsText lists it even when no progress is written.
  if (!folder_ || series_.key.empty()) return;
  const playfolder::ProgressNote note =
      playfolder::addSolved(*folder_, series_.key, series_.count, puzzle.number);
  if (!note.warning.empty()) warnOnce(note.warning);
}

std::string SessionLog::wordsText() const {
  if (solved_.empty()) return {};
  std::string text = "# The words solved in this game\n";
  for (const Puzzle& puzzle : solved_) {
    std::string clue = puzzle.clue;
    // Trims trailing spaces. For an all-blank clue the search gives npos, and npos + 1 wraps to 0,
    // so everything is erased.
    clue.erase(clue.find_last_not_of(' ') + 1);
    text += printableText(cp437::toUtf8(puzzle.answer.substr(0, 5))) + "  " +
            printableText(cp437::toUtf8(clue)) + "\n";
  }
  return text;
}

void SessionLog::warnOnce(const std::string& warning) {
  if (std::find(warnings_.begin(), warnings_.end(), warning) == warnings_.end()) warnings_.push_back(warning);
}

}  // namespace zorvana::session
