// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's few options, the same in every front end: where to play, and the
// answers that touch no file.
#include <optional>
#include <span>
#include <string>

namespace zorvana::playfolder {

enum class Request { Play, ShowHelp, ShowVersion, ListSeries, Refuse };

struct CommandLine {
  Request request = Request::Play;
  std::optional<std::string> folder;  // --folder DIR
  std::optional<std::string> series;  // --series NAME: one of the shipped series
  bool inOrder = false;               // --in-order: the puzzles in the order of the file
  bool speak = false;                 // --speak: the game's words spoken
  std::string problem;                // why the command line is refused
};

// `arguments` without the program's name.
CommandLine parseCommandLine(std::span<const char* const> arguments);

std::string usageLine(const std::string& program);
std::string helpText(const std::string& program);
std::string versionText(const std::string& program);

// The exit status of a refused command line, as usual for a usage error.
inline constexpr int kUsageExitStatus = 2;

}  // namespace zorvana::playfolder
