// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/command_line.h"

#include <optional>
#include <string_view>

namespace zorvana::playfolder {
namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE" at arguments[i],
// moving i past it; none for another argument, or for a missing or empty value,
// which is said in `problem`.
std::optional<std::string> optionValue(std::span<const char* const> arguments, std::size_t& i,
                                       std::string_view name, std::string_view what, std::string& problem) {
  const std::string_view argument = arguments[i];
  std::string value;
  if (argument == name) {
    // The option is the last argument, so it has no value to take; this test also keeps the ++i
    // below inside the span.
    if (i + 1 == arguments.size()) {
      problem = std::string(name) + " needs " + std::string(what);
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like: "--folder --speak" names a folder
    // "--speak". i is left on the value, and the caller's loop then steps past it.
    value = arguments[++i];
  } else if (argument.starts_with(name) && argument.substr(name.size()).starts_with('=')) {
    // The '=' must follow the name at once, so "--folders=x" does not match --folder. Only that
    // first '=' splits: "--folder=a=b" gives "a=b".
    value = std::string(argument.substr(name.size() + 1));
  } else {
    // Another argument: `problem` stays as it was, which is how the caller tells this from a
    // missing value.
    return std::nullopt;
  }
  // Both "--folder=" and an empty argument after "--folder" end here.
  if (value.empty()) {
    problem = std::string(name) + " needs " + std::string(what);
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Reads from left to right and stops at the first problem, so a --help after a bad argument is not
// reached. An option given twice keeps its last value. Each branch that accepts an argument leaves
// by continue or return, so what reaches the end of the loop body is unknown.
CommandLine parseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // "--" ends the options, as for every command; the game takes no other arguments.
    if (optionsEnded) {
      // After "--" even "--help" is refused; "--" alone at the end changes nothing.
      line.problem = "unexpected argument " + std::string(argument);
      break;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      // Returns at once, so arguments further on are not checked, and an earlier --list-series
      // gives way to the help.
      line.request = Request::ShowHelp;
      return line;
    }
    if (argument == "--version") {
      line.request = Request::ShowVersion;
      return line;
    }
    if (argument == "--list-series") {
      // Reading goes on, unlike for --help: a later --folder still counts, and a later mistake
      // still turns the request into a refusal.
      line.request = Request::ListSeries;
      continue;
    }
    if (const auto value = optionValue(arguments, i, "--folder", "the folder to play in", line.problem)) {
      line.folder = *value;
      continue;
    }
    if (const auto value = optionValue(arguments, i, "--series",
                                       "the name of a series (--list-series names them)", line.problem)) {
      line.series = *value;
      continue;
    }
    // Without this stop, a --folder with no value would fall through to the end of the loop, where
    // "unknown option --folder" would replace the message that says what it needs.
    if (!line.problem.empty()) break;
    if (argument == "--in-order") {
      line.inOrder = true;
      continue;
    }
    if (argument == "--speak") {
      line.speak = true;
      continue;
    }
    // The window is a program of its own; a player who asks for it here is told where.
    if (argument == "--window") {
      line.problem = "unknown option --window: the game in a window of its own is tk5vorn-window";
      break;
    }
    // A lone "-" counts as an option here, while a plain word such as "play" is an unexpected
    // argument.
    line.problem = argument.starts_with('-') ? "unknown option " + std::string(argument)
                                             : "unexpected argument " + std::string(argument);
    break;
  }
  // Set last so that a problem outweighs a request already noted: "--list-series --bogus" is
  // refused, not listed.
  if (!line.problem.empty()) line.request = Request::Refuse;
  return line;
}

std::string usageLine(const std::string& program) {
  return "usage: " + program +
         " [--folder DIR] [--series NAME] [--list-series] [--in-order] [--speak] [--help] [--version]";
}

// Starts with usageLine, so the list of options in brackets is written once; the descriptions
// below are plain text and have to be kept in step with parseCommandLine by hand.
std::string helpText(const std::string& program) {
  return usageLine(program) +
         "\n"
         "A sliding-letter word puzzle: put the five letters of the box in order to spell\n"
         "the word of the clue.\n"
         "\n"
         "  --folder DIR    play in DIR, putting the shipped series there when it has none\n"
         "  --series NAME   play the shipped series NAME, with records of its own\n"
         "  --list-series   name the shipped series, each with its count and title\n"
         "  --in-order      deal the puzzles in the order of the series, not at random\n"
         "  --speak         say what happens in the game through the desktop's speech\n"
         "                  service (speech-dispatcher), for a player who cannot see the\n"
         "                  screen; on by itself while a screen reader is running\n"
         "  --help          show this text\n"
         "  --version       show the version\n"
         "\n"
         "The game plays with the series tk5vorn.rnd of the current directory when it\n"
         "holds one, and otherwise in the player's data folder\n"
         "($XDG_DATA_HOME/zorvana-letter-box, by default ~/.local/share/zorvana-letter-box),\n"
         "where the first start puts the shipped series and records of 999 moves and 59:59.\n"
         "The records are kept beside the series, in tk5vorn.mov and tk5vorn.spd; a series\n"
         "chosen with --series is played in the folder's series/NAME, with its own records.\n"
         "The puzzles solved are kept in the data folder, series by series, so that a game\n"
         "started again deals the others first.\n"
         "tk5vorn plays in a terminal, tk5vorn-window in a window of its own on the desktop.\n";
}

// ZORVANA_VERSION stands between string literals that the compiler joins, so it has to be a string
// literal itself.
std::string versionText(const std::string& program) {
  return program + " " ZORVANA_VERSION "\n";
}

}  // namespace zorvana::playfolder
