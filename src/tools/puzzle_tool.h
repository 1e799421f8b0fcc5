// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line of tk5vorn-puzzles: pack a series text into a puzzle file, list a
// puzzle file as text, check either kind. Exit status 0 when all went well, 1 when a
// file is faulty or cannot be read or written, 2 when the command line is wrong.
#include <ostream>
#include <string>
#include <vector>

namespace zorvana::tools {

enum ExitStatus : int { kSuccess = 0, kFaultyFile = 1, kWrongUsage = 2 };

// arguments excludes the program name.
int runPuzzleTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zorvana::tools
