// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's three files, as they lie in the folder it plays in: the puzzle file
// and the two record files beside it. The game, its play folder, the web page and
// the puzzle tool all find them by these names.
namespace zorvana {

inline constexpr const char* kPuzzleFileName = "tk5vorn.rnd";
inline constexpr const char* kMovesRecordFileName = "tk5vorn.mov";
inline constexpr const char* kSpeedRecordFileName = "tk5vorn.spd";

}  // namespace zorvana
