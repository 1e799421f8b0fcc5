// SPDX-License-Identifier: GPL-2.0-or-later
// The options every front end takes: what each line asks for, and what is refused.
#include "playfolder/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvana::playfolder {
namespace {

// Runs tables of argument lists through parseCommandLine and checks the request, the chosen folder
// or series, the speak flag and the problem text that come back. A separate test pins the usage
// line and parts of the help text. Each row is parsed on its own, so no state passes from one case
// to the next, and a new option can be covered by adding rows. Expected problems are given as
// prefixes, so the rest of a message may change freely.
struct LineCase {
  std::vector<const char*> arguments;
  Request request;
  const char* folder;   // nullptr: none given
  const char* problem;  // the start of the problem, "" for none
};

// The rows pair both spellings of a value, "--folder games" and "--folder=...", and treat an empty
// value like a missing one. Refusal does not wipe what was already read: "--folder a b" is refused
// for b, yet the folder is still a.
TEST(CommandLineTest, EachLineAsksForOneThing) {
  const std::vector<LineCase> cases = {
      {{}, Request::Play, nullptr, ""},
      {{"--folder", "games"}, Request::Play, "games", ""},
      {{"--folder=/tmp/x"}, Request::Play, "/tmp/x", ""},
      {{"--help"}, Request::ShowHelp, nullptr, ""},
      {{"-h"}, Request::ShowHelp, nullptr, ""},
      {{"--version"}, Request::ShowVersion, nullptr, ""},
      // Help wins over what follows it, so that it never touches a file.
      {{"--help", "--bogus"}, Request::ShowHelp, nullptr, ""},
      {{"--bogus"}, Request::Refuse, nullptr, "unknown option --bogus"},
      {{"-x"}, Request::Refuse, nullptr, "unknown option -x"},
      {{"--window"},
       Request::Refuse,
       nullptr,
       "unknown option --window: the game in a window of its own is tk5vorn-window"},
      {{"words"}, Request::Refuse, nullptr, "unexpected argument words"},
      {{"--folder"}, Request::Refuse, nullptr, "--folder needs"},
      {{"--folder="}, Request::Refuse, nullptr, "--folder needs"},
      {{"--folder", "a", "b"}, Request::Refuse, "a", "unexpected argument b"},
      // "--" ends the options: nothing after it is one.
      {{"--"}, Request::Play, nullptr, ""},
      {{"--folder", "games", "--"}, Request::Play, "games", ""},
      {{"--", "--help"}, Request::Refuse, nullptr, "unexpected argument --help"},
      {{"--", "--"}, Request::Refuse, nullptr, "unexpected argument --"},
  };
  for (const LineCase& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    // The empty command line is a case too, and front() on an empty vector is undefined, hence the
    // guard.
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.folder.has_value(), c.folder != nullptr);
    // The second condition avoids reading an empty optional after the check above has failed,
    // since EXPECT does not stop the test.
    if (c.folder != nullptr && line.folder) {
      EXPECT_EQ(*line.folder, c.folder);
    }
    EXPECT_TRUE(line.problem.starts_with(c.problem)) << line.problem;
    // Every string starts with "", so the prefix check alone would let an unexpected problem
    // through on a row that expects none.
    EXPECT_EQ(line.problem.empty(), std::string(c.problem).empty());
  }
}

TEST(CommandLineTest, HelpStartsWithTheUsageLineAndNamesTheDataFolder) {
  const std::string help = helpText("tk5vorn");
  // The newline in the expected prefix makes the usage text a complete first line, not just the
  // beginning of a longer one.
  EXPECT_TRUE(help.starts_with(usageLine("tk5vorn") + "\n"));
  EXPECT_NE(help.find("~/.local/share/zorvana-letter-box"), std::string::npos);
  EXPECT_EQ(usageLine("tk5vorn"),
            "usage: tk5vorn [--folder DIR] [--series NAME] [--list-series] [--in-order] [--speak] [--help] "
            "[--version]");
  EXPECT_NE(help.find("  --speak "), std::string::npos);
}

TEST(CommandLineTest, SpeakIsAskedForOnlyByItsOption) {
  struct SpeakCase {
    std::vector<const char*> arguments;
    Request request;
    bool speak;
  };
  const std::vector<SpeakCase> cases = {
      {{}, Request::Play, false},
      {{"--speak"}, Request::Play, true},
      {{"--folder", "games", "--speak"}, Request::Play, true},
      {{"--speak", "--speak"}, Request::Play, true},
      {{"--", "--speak"}, Request::Refuse, false},  // an argument there, not the option
      {{"--speak=yes"}, Request::Refuse, false},    // the option takes no value
  };
  for (const SpeakCase& c : cases) {
    // The last argument labels the case, since --speak comes last in the rows that combine
    // options.
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.speak, c.speak);
  }
}

// Asking for the list does not discard a series named earlier: "--series food --list-series"
// yields ListSeries with food still set.
TEST(CommandLineTest, ASeriesIsChosenByNameAndTheListAskedFor) {
  struct SeriesCase {
    std::vector<const char*> arguments;
    Request request;
    const char* series;   // nullptr: none given
    const char* problem;  // the start of the problem, "" for none
  };
  const std::vector<SeriesCase> cases = {
      {{"--series", "weather"}, Request::Play, "weather", ""},
      {{"--series=beginners", "--folder", "class"}, Request::Play, "beginners", ""},
      {{"--list-series"}, Request::ListSeries, nullptr, ""},
      {{"--series", "food", "--list-series"}, Request::ListSeries, "food", ""},
      {{"--series"}, Request::Refuse, nullptr, "--series needs the name of a series"},
      {{"--series="}, Request::Refuse, nullptr, "--series needs"},
      {{"--seriesx"}, Request::Refuse, nullptr, "unknown option --seriesx"},
  };
  for (const SeriesCase& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    // No guard is needed here because each row has at least one argument; an empty row would need
    // the check used in the other tables.
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(line.request, c.request);
    // Both sides fall back to the same "(none)" text, so an absent series compares equal to a
    // nullptr row without reading an empty optional.
    EXPECT_EQ(line.series.value_or("(none)"), c.series != nullptr ? c.series : "(none)");
    EXPECT_TRUE(line.problem.starts_with(c.problem)) << line.problem;
    EXPECT_EQ(line.problem.empty(), std::string(c.problem).empty());
  }
}

}  // namespace
}  // namespace zorvana::playfolder
