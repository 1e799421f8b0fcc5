// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What to tell the player of the game's files that cannot be used: every one at once,
// each named with its reason, and for a file the player may not read or write, whose
// it is and how its owner lets the class's group use it.
#include <filesystem>
#include <vector>

#include "console/console_failure.h"

namespace zorvana::playfolder {

// What the player can do about the file `name` of the folder `folder` (a
// descriptor), known to the player as `path`, that could not be used for `reason`.
std::string adviceForFileIn(int folder, const std::string& name, const std::filesystem::path& path,
                            const std::string& reason);

// The files are named relative to the folder `folder` (a descriptor), which the
// player knows as `shownFolder`: one as a file the game cannot use is told anywhere,
// several in one text with the advice for them all said once.
std::string fileProblemsText(int folder, const std::filesystem::path& shownFolder,
                             const std::vector<FileFailure>& failures);

}  // namespace zorvana::playfolder
