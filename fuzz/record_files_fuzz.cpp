// SPDX-License-Identifier: GPL-2.0-or-later
// The two record files of any bytes: read at start-up, shown, beaten and written back.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/keys.h"
#include "fuzz_session.h"

// libFuzzer calls the target by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvana;
  if (size == 0) return 0;
  // The first byte says how many of the rest belong to the speed record file.
  const std::size_t speedLength = std::min<std::size_t>(data[0], size - 1);
  const std::string speed(reinterpret_cast<const char*>(data) + 1, speedLength);
  const std::string moves(reinterpret_cast<const char*>(data) + 1 + speedLength, size - 1 - speedLength);
  testing::ScriptedGame g;
  g.files.put(kPuzzleFileName, fuzzing::plainPuzzleFile());
  g.files.put(kSpeedRecordFileName, speed);
  g.files.put(kMovesRecordFileName, moves);
  testing::LazyScript script;
  script.pressKey(Key::Esc, 0.5);
  script.pressKey(Key::F7, 0.5);
  script.solve(0.3);
  script.pressKey(Key::Enter, 1.0);
  script.pressKey(Key::F7, 0.5);
  script.pressKey(Key::F10, 0.5);
  script.solve(0.3);
  script.pressKey(Key::Esc, 1.0);
  fuzzing::playToEnd(g, script);
  // Whatever was written, the bytes behind the record are the file's own.
  const auto beyond = [](const std::string& before, const MemoryFileStore::Bytes& after, std::size_t record) {
    if (before.size() <= record) return true;
    const MemoryFileStore::Bytes original(before.begin(), before.end());
    return after.size() == original.size() &&
           std::equal(original.begin() + static_cast<std::ptrdiff_t>(record), original.end(),
                      after.begin() + static_cast<std::ptrdiff_t>(record));
  };
  fuzzing::require(beyond(speed, g.files.bytes(kSpeedRecordFileName), 5),
                   "speed file: bytes beyond the record");
  fuzzing::require(beyond(moves, g.files.bytes(kMovesRecordFileName), 3),
                   "moves file: bytes beyond the record");
  return 0;
}
