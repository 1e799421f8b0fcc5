// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/command_line.h"

#include <string_view>

namespace zorvana::playfolder {

CommandLine parseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // "--" ends the options, as for every command; the game takes no other arguments.
    if (optionsEnded) {
      line.problem = "unexpected argument " + std::string(argument);
      break;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      line.request = Request::ShowHelp;
      return line;
    }
    if (argument == "--version") {
      line.request = Request::ShowVersion;
      return line;
    }
    if (argument == "--folder" || argument.starts_with("--folder=")) {
      std::string folder;
      if (argument == "--folder") {
        if (i + 1 == arguments.size()) {
          line.problem = "--folder needs the folder to play in";
          break;
        }
        folder = arguments[++i];
      } else {
        folder = std::string(argument.substr(std::string_view("--folder=").size()));
      }
      if (folder.empty()) {
        line.problem = "--folder needs the folder to play in";
        break;
      }
      line.folder = folder;
      continue;
    }
    if (argument == "--in-order") {
      line.inOrder = true;
      continue;
    }
    // The window is a program of its own; a player who asks for it here is told where.
    if (argument == "--window") {
      line.problem = "unknown option --window: the game in a window of its own is tk5vorn-window";
      break;
    }
    line.problem = argument.starts_with('-') ? "unknown option " + std::string(argument)
                                             : "unexpected argument " + std::string(argument);
    break;
  }
  if (!line.problem.empty()) line.request = Request::Refuse;
  return line;
}

std::string usageLine(const std::string& program) {
  return "usage: " + program + " [--folder DIR] [--in-order] [--help] [--version]";
}

std::string helpText(const std::string& program) {
  return usageLine(program) +
         "\n"
         "A sliding-letter word puzzle: put the five letters of the box in order to spell\n"
         "the word of the clue.\n"
         "\n"
         "  --folder DIR  play in DIR, putting the shipped series there when it has none\n"
         "  --in-order    deal the puzzles in the order of the series, not at random\n"
         "  --help        show this text\n"
         "  --version     show the version\n"
         "\n"
         "The game plays with the series tk5vorn.rnd of the current directory when it\n"
         "holds one, and otherwise in the player's data folder\n"
         "($XDG_DATA_HOME/zorvana-letter-box, by default ~/.local/share/zorvana-letter-box),\n"
         "where the first start puts the shipped series and records of 999 moves and 59:59.\n"
         "The records are kept beside the series, in tk5vorn.mov and tk5vorn.spd. The\n"
         "puzzles solved are kept in the data folder, series by series, so that a game\n"
         "started again deals the others first.\n"
         "tk5vorn plays in a terminal, tk5vorn-window in a window of its own on the desktop.\n";
}

std::string versionText(const std::string& program) {
  return program + " " ZORVANA_VERSION "\n";
}

}  // namespace zorvana::playfolder
