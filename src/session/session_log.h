// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a game keeps for its player beyond the records: how far the player has come
// through the series, kept from game to game, and the words solved in this game, to
// take away when it ends.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/puzzle_source.h"
#include "puzzle/solved_puzzles.h"

namespace zorvana::session {

class SessionLog : public SolvedPuzzles {
 public:
  // Progress is kept in `progressFolder`; with none, only this game's words are.
  explicit SessionLog(std::optional<std::filesystem::path> progressFolder);

  std::vector<std::int16_t> solvedBefore(const SeriesIdentity& series) override;
  void solved(const Puzzle& puzzle) override;

  // The words solved in this game with their clues, as a series text that could be
  // packed again; empty when none was solved.
  [[nodiscard]] std::string wordsText() const;
  // What went wrong with the progress, each said once, to be told once the screen
  // is the player's again.
  [[nodiscard]] const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void warnOnce(const std::string& warning);

  std::optional<std::filesystem::path> folder_;
  SeriesIdentity series_;
  std::vector<Puzzle> solved_;
  std::vector<std::string> warnings_;
};

}  // namespace zorvana::session
