// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The series the page plays and the folder of files each series keeps in the
// browser's storage, as each folder keeps its own for the terminal game.
#include <memory>
#include <string>
#include <string_view>

#include "console/file_store.h"

namespace zorvana::web {

inline constexpr std::string_view kShippedSeriesId = "shipped";

// The text of the shipped series, built into the program.
extern const std::string_view kShippedSeriesText;

// The files of the series the page asks for, ready to play: the puzzle file and
// record files of 999 moves and 59:59 put there when missing. The shipped series
// when the one asked for is not kept. Each shipped series (the whole one and those
// of the menu) in a folder named after its puzzles and holding exactly them; files
// in memory, and the page's notice, when the browser gives no storage.
// `seriesTitle`, when given, is set to the title the game names the series by:
// empty for the whole shipped series, the title line of a shipped series of the
// menu, and for a series of the player's own its text's title line or its file's
// name.
[[nodiscard]] std::unique_ptr<FileStore> openSeriesFolder(std::string* seriesTitle = nullptr);

// A file the player gave for a series: taken when it checks out (the page then
// plays it), or refused with its faults shown, nothing changed.
void takeSeriesFile(const std::string& fileName, std::string_view bytes);

}  // namespace zorvana::web
