// SPDX-License-Identifier: GPL-2.0-or-later
// What a game leaves its player: the words solved, as a text to keep, and the
// progress, kept only where there is a folder for it.
#include "session/session_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zorvana::session {
namespace {

namespace fs = std::filesystem;

Puzzle puzzle(std::int16_t number, const std::string& answerCodes, const std::string& clue) {
  std::string padded = clue;
  padded.resize(20, ' ');
  return {number, answerCodes + "\xDB", padded};
}

TEST(SessionLog, TheWordsSolvedAreASeriesTextOfTheirOwn) {
  SessionLog log(std::nullopt);
  EXPECT_EQ(log.wordsText(), "") << "nothing solved, nothing said";
  log.solvedBefore({"0123456789abcdef-3", 3});
  log.solved(puzzle(2, "HOLAS", "hello"));
  // ñandú in the PC's codes: small letters with their accents, as the board shows them.
  log.solved(puzzle(1,
                    "\xA4"
                    "and\xA3",
                    "rhea"));
  // A clue of control codes: shown as the board shows them, as glyphs, never as controls.
  log.solved(puzzle(3, "GATOS", "cats\x1b]0;\x07"));
  EXPECT_EQ(log.wordsText(),
            "# The words solved in this game\n"
            "HOLAS  hello\n"
            "ñandú  rhea\n"
            "GATOS  cats←]0;•\n");
  EXPECT_TRUE(log.warnings().empty());
}

TEST(SessionLog, ProgressIsKeptInItsFolderAndReadByTheNextGame) {
  std::string pattern = (fs::temp_directory_path() / "tk5vorn-session-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = fs::path(pattern) / "progress";
  const SeriesIdentity series{"0123456789abcdef-5", 5};
  {
    SessionLog first(folder);
    EXPECT_TRUE(first.solvedBefore(series).empty());
    first.solved(puzzle(4, "HOLAS", "hello"));
    first.solved(puzzle(2, "GATOS", "cats"));
  }
  SessionLog next(folder);
  EXPECT_EQ(next.solvedBefore(series), (std::vector<std::int16_t>{2, 4}));
  EXPECT_EQ(next.solvedBefore({"fedcba9876543210-5", 5}), std::vector<std::int16_t>{}) << "another series";
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace zorvana::session
