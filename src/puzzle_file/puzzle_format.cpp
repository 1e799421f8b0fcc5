// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/puzzle_format.h"

#include <cmath>

namespace zorvana {

std::int64_t countPuzzles(std::int64_t lengthInBytes) {
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(lengthInBytes) / kPuzzleRecordLength));
}

PuzzleRecord parsePuzzleRecord(std::span<const std::uint8_t> record) {
  const auto text = [&](std::size_t from, std::size_t count) {
    std::string bytes;
    for (std::size_t i = from; i < from + count; ++i)
      bytes.push_back(static_cast<char>(i < record.size() ? record[i] : 0));
    return bytes;
  };
  return {text(0, kWordLength), text(kWordLength + 1, kClueLength)};
}

}  // namespace zorvana
