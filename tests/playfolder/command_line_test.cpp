// SPDX-License-Identifier: GPL-2.0-or-later
// The options every front end takes: what each line asks for, and what is refused.
#include "playfolder/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvana::playfolder {
namespace {

struct LineCase {
  std::vector<const char*> arguments;
  Request request;
  const char* folder;   // nullptr: none given
  const char* problem;  // the start of the problem, "" for none
};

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
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    EXPECT_EQ(line.request, c.request);
    EXPECT_EQ(line.folder.has_value(), c.folder != nullptr);
    if (c.folder != nullptr && line.folder) {
      EXPECT_EQ(*line.folder, c.folder);
    }
    EXPECT_TRUE(line.problem.starts_with(c.problem)) << line.problem;
    EXPECT_EQ(line.problem.empty(), std::string(c.problem).empty());
  }
}

TEST(CommandLineTest, HelpStartsWithTheUsageLineAndNamesTheDataFolder) {
  const std::string help = helpText("tk5vorn");
  EXPECT_TRUE(help.starts_with(usageLine("tk5vorn") + "\n"));
  EXPECT_NE(help.find("~/.local/share/zorvana-letter-box"), std::string::npos);
  EXPECT_EQ(usageLine("tk5vorn"), "usage: tk5vorn [--folder DIR] [--in-order] [--help] [--version]");
}

}  // namespace
}  // namespace zorvana::playfolder
