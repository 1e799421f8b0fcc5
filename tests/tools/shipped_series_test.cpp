// The series that ships with the game: its text, and the puzzle file the build made of it.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "tools/puzzle_tool.h"

namespace zorvana::tools {
namespace {

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Puzzle {
  std::string answer;  // UTF-8
  std::string clue;
};

// The puzzle lines of the text, read plainly: answer, blanks, clue.
std::vector<Puzzle> puzzlesOfText(const std::string& text) {
  std::vector<Puzzle> puzzles;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto gap = line.find("  ");
    const auto clueStart = line.find_first_not_of(' ', gap);
    puzzles.push_back({line.substr(0, gap), clueStart == std::string::npos ? "" : line.substr(clueStart)});
  }
  return puzzles;
}

TEST(ShippedSeries, HoldsAtLeast200PuzzlesOfCapitalsTheBoardCanShow) {
  const std::vector<Puzzle> puzzles = puzzlesOfText(readFile(ZORVANA_SERIES_TEXT));
  EXPECT_GE(puzzles.size(), 200u);
  const std::set<std::string> letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                         "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
                                         "U", "V", "W", "X", "Y", "Z", "Ñ", "É", "Ü"};
  std::set<std::string> answers;
  for (const auto& p : puzzles) {
    const std::string codes = cp437::fromUtf8(p.answer);
    ASSERT_EQ(codes.size(), 5u) << p.answer;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      EXPECT_TRUE(letters.count(cp437::toUtf8(codes.substr(i, 1)))) << p.answer;
    }
    const std::string clue = cp437::fromUtf8(p.clue);
    EXPECT_GE(clue.size(), 2u) << p.answer;
    EXPECT_LE(clue.size(), 20u) << p.answer << ": " << p.clue;
    EXPECT_EQ(clue.find('?'), std::string::npos) << p.clue;
    EXPECT_TRUE(answers.insert(p.answer).second) << p.answer << " twice";
    // A clue says something about the word: never the word itself again.
    std::string word = p.answer;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(p.clue, word) << p.answer << " is its own clue";
  }
}

TEST(ShippedSeries, TheBuiltPuzzleFileHoldsTheTextRecordForRecord) {
  const std::vector<Puzzle> puzzles = puzzlesOfText(readFile(ZORVANA_SERIES_TEXT));
  const std::string file = readFile(ZORVANA_SERIES_FILE);
  ASSERT_EQ(file.size(), puzzles.size() * 26);
  for (std::size_t n = 0; n < puzzles.size(); ++n) {
    const std::string record = file.substr(n * 26, 26);
    EXPECT_EQ(cp437::toUtf8(record.substr(0, 5)), puzzles[n].answer) << "record " << n + 1;
    EXPECT_EQ(record[5], ' ');
    std::string clue = cp437::toUtf8(record.substr(6));
    clue.erase(clue.find_last_not_of(' ') + 1);
    EXPECT_EQ(clue, puzzles[n].clue) << "record " << n + 1;
  }
}

TEST(ShippedSeries, PassesTheCheckOfTheTextAndOfTheFile) {
  for (const char* path : {ZORVANA_SERIES_TEXT, ZORVANA_SERIES_FILE}) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runPuzzleTool({"check", path}, out, err), kSuccess) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::size_t count = puzzlesOfText(readFile(ZORVANA_SERIES_TEXT)).size();
    EXPECT_EQ(out.str(), std::string(path) + ": " + std::to_string(count) + " puzzles\n");
  }
}

}  // namespace
}  // namespace zorvana::tools
