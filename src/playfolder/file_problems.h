// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What to tell the player of the game's files that cannot be used: every one at once,
// each named with its reason, and for a file the player may not read or write, whose
// it is and how its owner lets the class's group use it.
#include <filesystem>
#include <vector>

#include "console/console_failure.h"

namespace zorvana::playfolder {

// The files are named relative to the folder `folder` (a descriptor), which the
// player knows as `shownFolder`.
std::string fileProblemsText(int folder, const std::filesystem::path& shownFolder,
                             const std::vector<FileFailure>& failures);

}  // namespace zorvana::playfolder
