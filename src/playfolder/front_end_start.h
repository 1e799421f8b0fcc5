// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every front end of the game does before it plays, so that the terminal game
// and the window game answer the same options and play in the same folder.
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "playfolder/command_line.h"
#include "playfolder/play_folder.h"

namespace zorvana::playfolder {

// Answers --help and --version on standard output and refuses a bad command line on
// standard error; gives the exit status, or nothing when the line asks to play.
std::optional<int> answerWithoutPlaying(const CommandLine& line, const std::string& program);

// The folder this process plays in, from the command line, the current directory,
// the environment and the place of the program, prepared when it is new.
PlayFolder playFolderOfThisProcess(const CommandLine& line);

// What to tell the player of a failure that ended the game: for a file that cannot be
// used, which one, where, and what to do about it.
std::string failureText(const std::exception& failure);

// What to tell the player once "UNDEFINED ERROR" on the screen has ended the game:
// what failed, and in which folder, so that it can be put right. Empty when the
// game noted no failure, so that nothing half-empty is said.
std::string undefinedErrorText(const std::string& lastFailure, const std::filesystem::path& folder);

}  // namespace zorvana::playfolder
