// SPDX-License-Identifier: GPL-2.0-or-later
// A progress file of any bytes: taken only as puzzles the series holds, each once,
// and written out again to the same progress.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "playfolder/progress_file.h"

// libFuzzer calls the target by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvana;
  const std::string key = "0123456789abcdef-40";
  constexpr std::int16_t kCount = 40;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string numbered = "tk5vorn progress 1\nseries ";
  numbered.append(key).append("\nsolved ").append(text).append("\n");
  for (const std::string& candidate : {text, numbered}) {
    std::vector<std::int16_t> solved;
    if (!playfolder::parseProgress(candidate, key, kCount, solved)) continue;
    fuzzing::require(std::is_sorted(solved.begin(), solved.end()) &&
                         std::adjacent_find(solved.begin(), solved.end()) == solved.end(),
                     "each puzzle once, in order");
    fuzzing::require(
        std::all_of(solved.begin(), solved.end(), [](std::int16_t n) { return n >= 1 && n <= kCount; }),
        "only puzzles the series holds");
    std::vector<std::int16_t> again;
    fuzzing::require(playfolder::parseProgress(playfolder::progressText(key, solved), key, kCount, again) &&
                         again == solved,
                     "written out, the same progress");
  }
  return 0;
}
