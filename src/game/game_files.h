// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files the game opens at its start, and how, so that a front end can open them
// before it takes the screen and tell the player plainly what is wrong with one.
#include <array>

#include "console/file_store.h"
#include "puzzle_file/puzzle_format.h"
#include "records/records.h"

namespace zorvana {

struct GameFile {
  const char* name;
  FileAccess access;
};

inline constexpr std::array<GameFile, 3> kGameFiles{{
    {kSpeedRecordFileName, FileAccess::ReadWrite},
    {kMovesRecordFileName, FileAccess::ReadWrite},
    {kPuzzleFileName, FileAccess::ReadOnly},  // only read: a puzzle file the player may not write plays
}};

}  // namespace zorvana
