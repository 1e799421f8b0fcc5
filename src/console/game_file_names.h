// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's three files, as they lie in the folder it plays in: the puzzle file
// and the two record files beside it. The game, its play folder, the web page and
// the puzzle tool all find them by these names.
#include <array>

#include "console/file_store.h"

namespace zorvana {

inline constexpr const char* kPuzzleFileName = "tk5vorn.rnd";
inline constexpr const char* kMovesRecordFileName = "tk5vorn.mov";
inline constexpr const char* kSpeedRecordFileName = "tk5vorn.spd";

// The files the game opens at its start, and how, so that a front end can open them
// (and its play folder judge them) before the game takes the screen, and tell the
// player plainly what is wrong with one.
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
