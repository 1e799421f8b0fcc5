// SPDX-License-Identifier: GPL-2.0-or-later
// A puzzle file of any bytes and any length: counted, chosen from, and played.
#include <cstdint>
#include <string>

#include "console/cp437.h"
#include "console/keys.h"
#include "fuzz_session.h"
#include "puzzle_file/puzzle_format.h"
#include "shared/startup_error.h"

namespace zorvana::fuzzing {
namespace {

// Opens and counts the file, then makes choice after choice, two cycles' worth at
// most, checking what every choice must leave behind.
void chooseFromFile(const std::string& bytes) {
  testing::ScriptedGame g;
  g.files.put(kPuzzleFileName, bytes);
  PuzzleSource& puzzles = g.game.puzzles;
  const std::int64_t count = countPuzzles(static_cast<std::int64_t>(bytes.size()));
  try {
    puzzles.open(g.console);
  } catch (const StartupError&) {
    require(count < 1 || count > kMostPuzzles, "a file with puzzles refused");
    return;
  }
  require(puzzles.count() == count, "puzzle count");
  const int choices = static_cast<int>(std::min<std::int64_t>(2 * count, 8));
  for (int i = 0; i < choices; ++i) {
    const Puzzle p = puzzles.choose(g.console);
    require(p.number >= 1 && p.number <= puzzles.count(), "puzzle number in range");
    require(p.answer.size() == 6 && static_cast<unsigned char>(p.answer[5]) == cp437::kFullBlock,
            "the sixth tile is the blank");
    require(p.clue.size() == 20, "clue field of 20");
    const auto offset = static_cast<std::size_t>(p.number - 1) * kPuzzleRecordLength;
    for (std::size_t j = 0; j < 5; ++j) {
      const char expected = offset + j < bytes.size() ? bytes[offset + j] : '\0';
      require(p.answer[j] == expected, "the letters are the record's");
    }
    g.backend.advance(0.37);  // a new seed for the next choice, as time passes between puzzles
  }
}

void playFile(const std::string& bytes) {
  testing::ScriptedGame g;
  g.files.put(kPuzzleFileName, bytes);
  g.withRecords();
  testing::LazyScript script;
  for (const auto& key : {Key::Esc, Key::F7, Key::Down, Key::Right, Key::F2, Key::F1, Key::F2, Key::F2,
                          Key::F1, Key::F1, Key::F1})
    script.pressKey(key, 0.5);
  script.solve(0.2);
  script.pressKey(Key::Enter, 1.0);
  script.pressKey(Key::F7, 0.5);
  script.solve(0.2);
  script.pressKey(Key::Esc, 1.0);
  script.pressKey(Key::Esc, 1.0);
  playToEnd(g, script);
}

}  // namespace
}  // namespace zorvana::fuzzing

// libFuzzer calls the target by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  zorvana::fuzzing::chooseFromFile(bytes);
  zorvana::fuzzing::playFile(bytes);
  return 0;
}
