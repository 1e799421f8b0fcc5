// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The records a series starts with: 999 moves and 59:59, the ones F10 sets, which
// any win beats. The game, its play folder, the web page and the puzzle tool all
// make the record files so.
#include <array>
#include <cstdint>
#include <string_view>

#include "console/game_file_names.h"

namespace zorvana {

inline constexpr std::int16_t kFirstMoves = 999;
// The moves record as stored: the count, 16-bit little-endian, then a blank.
inline constexpr std::string_view kFirstMovesRecord{"\xE7\x03 ", 3};
inline constexpr std::string_view kFirstSpeedRecord{"59:59"};

// Each record file, by name, with the bytes it is made with wherever it is missing.
struct FirstFile {
  const char* name;
  std::string_view bytes;
};
inline constexpr std::array<FirstFile, 2> kFirstRecords{{
    {kMovesRecordFileName, kFirstMovesRecord},
    {kSpeedRecordFileName, kFirstSpeedRecord},
}};

static_assert((static_cast<unsigned char>(kFirstMovesRecord[0]) |
               (static_cast<unsigned char>(kFirstMovesRecord[1]) << 8U)) == kFirstMoves);

}  // namespace zorvana
