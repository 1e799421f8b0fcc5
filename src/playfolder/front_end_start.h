// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every front end of the game does before it plays, so that the terminal game
// and the window game answer the same options and play in the same folder.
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

// The path of one of the game's files in the folder played in (the current directory).
std::filesystem::path pathInPlayFolder(const std::string& fileName);

// What the player can do about a file the game cannot use: for one the player may not
// read or write, whose it is and how to share it; otherwise where the game keeps it.
std::string adviceForFile(const std::filesystem::path& path, const std::string& reason);

}  // namespace zorvana::playfolder
