// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A whole game on the headless back end: files in memory, keys from a script,
// virtual time. A test sets up files and a script, runs, then reads the pages,
// the tones and the files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "game/game.h"
#include "game/puzzle_start.h"
#include "puzzle_file/puzzle_format.h"
#include "records/records.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana::testing {

// One 26-byte record of a puzzle file: five letters, the sixth byte, the clue padded with blanks.
std::string puzzleRecord(std::string_view word, std::string_view clue, char sixth = ' ');
// A puzzle file of these records (word, clue) in `files`.
void putPuzzles(MemoryFileStore& files, const std::vector<std::pair<std::string, std::string>>& puzzles);
// Both record files, as after F10 unless other values are given.
void putRecords(MemoryFileStore& files, std::int16_t moves = 999, const std::string& time = "59:59");

class ScriptedGame {
 public:
  explicit ScriptedGame(double startTimeOfDay_s = 10 * 3600.0) : backend(startTimeOfDay_s) {}

  // Puts a puzzle file with these records (word, clue) in the folder.
  ScriptedGame& withPuzzles(const std::vector<std::pair<std::string, std::string>>& puzzles);
  // Puts both record files, as after F10 unless other values are given.
  ScriptedGame& withRecords(std::int16_t moves = 999, const std::string& time = "59:59");

  // Plays the whole program until it ends or the script is used up.
  void run();
  [[nodiscard]] bool ended() const { return exitStatus.has_value(); }

  // Keys of a player who gets past the title screen and starts the first puzzle.
  ScriptedGame& startFirstPuzzle();

  [[nodiscard]] const TextScreen& screen() const { return console.screen(); }
  // The five letters of the puzzle drawn last.
  [[nodiscard]] std::string answer() const { return game.puzzles.current().answer.substr(0, 5); }

  HeadlessBackend backend;
  MemoryFileStore files;
  Console console{backend, files};
  Game game{console};
  // The puzzle in play, for a test that set up a board of its own (support/known_board.h).
  std::optional<Play> play;
  std::optional<int> exitStatus;
  bool scriptEnded = false;
};

}  // namespace zorvana::testing
