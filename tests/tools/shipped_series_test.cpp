// SPDX-License-Identifier: GPL-2.0-or-later
// The series that ships with the game: its text, and the puzzle file the build made of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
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

// Small letters without accents, for comparing words as a reader would: ÉPOCA and
// época, ÑANDÚ and nandu are one word.
std::string foldedText(const std::string& utf8) {
  // The small, plain letter of each character of Latin-1 from À (U+00C0) to ÿ.
  // (× and ÷, no letters, are '-'.)
  constexpr std::string_view kPlainLatin1 =
      "aaaaaaaceeeeiiiidnooooo-ouuuuyts"
      "aaaaaaaceeeeiiiidnooooo-ouuuuyty";
  static_assert(kPlainLatin1.size() == 64);
  std::string folded;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t glyph = cp437::decodeUtf8(utf8, i);
    if (glyph >= U'A' && glyph <= U'Z') {
      folded.push_back(static_cast<char>(glyph - U'A' + U'a'));
    } else if (glyph >= 0xC0 && glyph <= 0xFF && kPlainLatin1[glyph - 0xC0] != '-') {
      folded.push_back(kPlainLatin1[glyph - 0xC0]);
    } else {
      cp437::appendUtf8(folded, glyph);
    }
  }
  return folded;
}

// The answer as it would be written all in small letters, accents kept.
std::string inSmallLetters(const std::string& utf8) {
  std::string small;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t glyph = cp437::decodeUtf8(utf8, i);
    if ((glyph >= U'A' && glyph <= U'Z') || (glyph >= 0xC0 && glyph <= 0xDE && glyph != 0xD7)) glyph += 0x20;
    cp437::appendUtf8(small, glyph);
  }
  return small;
}

// The words of a folded text: its runs of the letters a to z.
std::vector<std::string> wordsOf(const std::string& folded) {
  std::vector<std::string> words(1);
  for (const char c : folded) {
    if (c >= 'a' && c <= 'z') {
      words.back().push_back(c);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// What gives a clue away or leaves it unclear: a clue that holds its own answer as
// a word, and a clue that another puzzle has too; accents and case folded.
std::vector<std::string> clueFaults(const std::vector<Puzzle>& puzzles) {
  std::vector<std::string> faults;
  std::map<std::string, std::string> answerOfClue;
  for (const auto& p : puzzles) {
    const std::vector<std::string> words = wordsOf(foldedText(p.clue));
    if (std::find(words.begin(), words.end(), foldedText(p.answer)) != words.end())
      faults.push_back(p.answer + " \"" + p.clue + "\" holds its answer");
    const auto [first, isNew] = answerOfClue.emplace(foldedText(p.clue), p.answer);
    if (!isNew) faults.push_back(p.answer + " and " + first->second + " have one clue, \"" + p.clue + "\"");
  }
  return faults;
}

// Capitals, or small letters for a word with á, í, ó or ú, whose capitals the
// character set lacks.
TEST(ShippedSeries, HoldsAtLeast200PuzzlesOfLettersTheBoardCanShow) {
  const std::vector<Puzzle> puzzles = puzzlesOfText(readFile(ZORVANA_SERIES_TEXT));
  EXPECT_GE(puzzles.size(), 200u);
  const std::set<std::string> capitals = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                          "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
                                          "U", "V", "W", "X", "Y", "Z", "Ñ", "É", "Ü"};
  const std::set<std::string> smallAccents = {"á", "í", "ó", "ú"};
  std::set<std::string> answers;
  for (const auto& p : puzzles) {
    const std::string codes = cp437::fromUtf8(p.answer);
    ASSERT_EQ(codes.size(), 5u) << p.answer;
    const bool accented = std::any_of(codes.begin(), codes.end(), [&](char code) {
      return smallAccents.count(cp437::toUtf8(std::string(1, code))) > 0;
    });
    const bool allCapitals = std::all_of(codes.begin(), codes.end(), [&](char code) {
      return capitals.count(cp437::toUtf8(std::string(1, code))) > 0;
    });
    EXPECT_TRUE(allCapitals || (accented && p.answer == inSmallLetters(p.answer)))
        << p.answer << ": capitals, or small letters only for a word the capitals cannot spell";
    const std::string clue = cp437::fromUtf8(p.clue);
    EXPECT_GE(clue.size(), 2u) << p.answer;
    EXPECT_LE(clue.size(), 20u) << p.answer << ": " << p.clue;
    EXPECT_EQ(clue.find('?'), std::string::npos) << p.clue;
    EXPECT_TRUE(answers.insert(foldedText(p.answer)).second) << p.answer << " twice";
  }
}

TEST(ShippedSeries, NoClueHoldsItsOwnAnswerAndNoTwoCluesAreTheSame) {
  EXPECT_EQ(clueFaults(puzzlesOfText(readFile(ZORVANA_SERIES_TEXT))), std::vector<std::string>{});
  // What the check finds: LLAMA as the series once had it, an answer in other
  // accents and case, and one clue for two words.
  EXPECT_EQ(clueFaults(puzzlesOfText("LLAMA  llama; flame\n"
                                     "ÉPOCA  an epoca, era\n"
                                     "ÑANDÚ  Nandu (bird)\n"
                                     "BOLSA  bag\n"
                                     "BOLSO  Bag\n"
                                     "KILOS  kilograms\n")),
            (std::vector<std::string>{
                "LLAMA \"llama; flame\" holds its answer", "ÉPOCA \"an epoca, era\" holds its answer",
                "ÑANDÚ \"Nandu (bird)\" holds its answer", "BOLSO and BOLSA have one clue, \"Bag\""}));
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
