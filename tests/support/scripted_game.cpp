// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/scripted_game.h"

#include "console/keys.h"
#include "game/game_flow.h"

namespace zorvana::testing {

// Builds the files and keys a scripted game starts from and runs the program on them. Both are set
// up before run(), which records either an exit status or that the script was used up. The set-up
// methods return the game itself, so that calls can be chained.
std::string puzzleRecord(std::string_view word, std::string_view clue, char sixth) {
  std::string record(word.substr(0, 5));
  record.resize(5, ' ');
  // A short word has been filled with blanks by now, so the sixth byte is at offset 5 whatever the
  // word.
  record.push_back(sixth);
  std::string field(clue.substr(0, 20));
  field.resize(20, ' ');
  return record + field;
}

void putPuzzles(MemoryFileStore& files, const std::vector<std::pair<std::string, std::string>>& puzzles) {
  std::string bytes;
  for (const auto& [word, clue] : puzzles) bytes += puzzleRecord(word, clue);
  files.put(kPuzzleFileName, bytes);
}

void putRecords(MemoryFileStore& files, std::int16_t moves, const std::string& time) {
  // The low byte goes first: 999 is 0x03E7, stored as E7 03 and then 20.
  const auto value = static_cast<std::uint16_t>(moves);
  files.put(kMovesRecordFileName, MemoryFileStore::Bytes{static_cast<std::uint8_t>(value & 0xFF),
                                                         static_cast<std::uint8_t>(value >> 8), 0x20});
  files.put(kSpeedRecordFileName, time);
}

ScriptedGame& ScriptedGame::withPuzzles(const std::vector<std::pair<std::string, std::string>>& puzzles) {
  putPuzzles(files, puzzles);
  return *this;
}

ScriptedGame& ScriptedGame::withRecords(std::int16_t moves, const std::string& time) {
  putRecords(files, moves, time);
  return *this;
}

ScriptedGame& ScriptedGame::startFirstPuzzle() {
  backend.press(Key::Esc).press(Key::F7);
  return *this;
}

void ScriptedGame::run() {
  try {
    exitStatus = runGame(game);
  } catch (const ScriptEnded&) {
    // exitStatus is not set on this path, so ended() stays false.
    scriptEnded = true;
  }
}

}  // namespace zorvana::testing
