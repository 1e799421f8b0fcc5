// SPDX-License-Identifier: GPL-2.0-or-later
// The series that ships with the game: its text, and the puzzle file the build made of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

// A word as it sounds, near enough to see a cognate: accents and case folded, the
// English spellings ph, th, k, y and w as Spanish writes them, doubled letters once.
std::string spokenForm(const std::string& folded) {
  std::string word = folded;
  for (const auto& [english, spanish] :
       {std::pair{"ph", "f"}, {"th", "t"}, {"k", "c"}, {"y", "i"}, {"w", "v"}}) {
    for (std::size_t at = word.find(english); at != std::string::npos; at = word.find(english, at))
      word.replace(at, std::strlen(english), spanish);
  }
  word.erase(std::unique(word.begin(), word.end()), word.end());
  return word;
}

// Letters added, dropped, changed or swapped with their neighbour to make one word
// of the other.
std::size_t lettersApart(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// A clue that spells its answer for the player: a word of it that is the answer in
// another spelling, one letter aside, or with the answer's first four letters.
std::vector<std::string> giveaways(const std::vector<Puzzle>& puzzles) {
  std::vector<std::string> faults;
  for (const auto& p : puzzles) {
    const std::string answer = spokenForm(foldedText(p.answer));
    for (const std::string& word : wordsOf(foldedText(p.clue))) {
      const std::string spoken = spokenForm(word);
      if (spoken.size() < 3) continue;
      if (lettersApart(answer, spoken) <= 1 ||
          (spoken.size() >= 4 && spoken.compare(0, 4, answer, 0, 4) == 0)) {
        faults.push_back(p.answer + " \"" + p.clue + "\" gives it away in \"" + word + "\"");
        break;
      }
    }
  }
  return faults;
}

// The shipped series: the whole one and each made of it, by name, as texts and as
// the puzzle files the build packed of them.
struct ShippedSeries {
  std::string name;
  std::string textPath;
  std::string filePath;
};

std::vector<ShippedSeries> shippedSeries() {
  std::vector<ShippedSeries> all{{"whole", ZORVANA_SERIES_TEXT, ZORVANA_SERIES_FILE}};
  std::istringstream index(readFile(ZORVANA_SERIES_TEXTS "/index"));
  std::string line;
  while (std::getline(index, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string name = line.substr(0, line.find("  "));
    if (name == "whole") continue;
    all.push_back(
        {name, ZORVANA_SERIES_TEXTS "/" + name + ".txt", ZORVANA_SERIES_FOLDER "/" + name + ".rnd"});
  }
  return all;
}

std::vector<Puzzle> puzzlesOf(const std::string& name) {
  return puzzlesOfText(
      readFile((name == "whole" ? std::string(ZORVANA_SERIES_TEXT) : ZORVANA_SERIES_TEXTS "/" + name + ".txt")
                   .c_str()));
}

std::multiset<std::string> linesOf(const std::vector<Puzzle>& puzzles) {
  std::multiset<std::string> lines;
  for (const auto& p : puzzles) lines.insert(p.answer + "  " + p.clue);
  return lines;
}

// Capitals, or small letters for a word with á, í, ó or ú, whose capitals the
// character set lacks.
TEST(ShippedSeries, EverySeriesHoldsLettersTheBoardCanShow) {
  const std::set<std::string> capitals = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                          "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
                                          "U", "V", "W", "X", "Y", "Z", "Ñ", "É", "Ü"};
  const std::set<std::string> smallAccents = {"á", "í", "ó", "ú"};
  EXPECT_GE(puzzlesOf("whole").size(), 200u);
  for (const ShippedSeries& series : shippedSeries()) {
    std::set<std::string> answers;
    for (const auto& p : puzzlesOf(series.name)) {
      const std::string codes = cp437::fromUtf8(p.answer);
      ASSERT_EQ(codes.size(), 5u) << series.name << ": " << p.answer;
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
      EXPECT_TRUE(answers.insert(foldedText(p.answer)).second) << series.name << ": " << p.answer << " twice";
    }
  }
}

TEST(ShippedSeries, NoClueHoldsItsOwnAnswerAndNoTwoCluesAreTheSame) {
  EXPECT_EQ(clueFaults(puzzlesOf("whole")), std::vector<std::string>{});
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

// The warm-up is the cognates that English spells nearly alike; everywhere else the
// clue leaves the word to be recalled.
TEST(ShippedSeries, NoClueOutsideTheWarmUpSpellsItsAnswer) {
  std::vector<Puzzle> outside;
  const std::multiset<std::string> warmUp = linesOf(puzzlesOf("warm-up"));
  for (const auto& p : puzzlesOf("whole")) {
    if (warmUp.count(p.answer + "  " + p.clue) == 0) outside.push_back(p);
  }
  EXPECT_EQ(giveaways(outside), std::vector<std::string>{});
  EXPECT_LT(outside.size(), puzzlesOf("whole").size());
  // The pepper and the colour as the series once had them, the other kinds of
  // spelling, and clues that only share letters by chance.
  EXPECT_EQ(
      giveaways(puzzlesOfText("CHILE  chilli pepper (Mex.)\n"
                              "COLOR  colour\n"
                              "FOTOS  photos\n"
                              "PERAS  pears\n"
                              "CEBRA  zebra\n"
                              "MUSEO  museum\n"
                              "árbol  tree\n"
                              "CARTA  letter (by post)\n"
                              "MANOS  hands\n")),
      (std::vector<std::string>{
          "CHILE \"chilli pepper (Mex.)\" gives it away in \"chilli\"",
          "COLOR \"colour\" gives it away in \"colour\"", "FOTOS \"photos\" gives it away in \"photos\"",
          "PERAS \"pears\" gives it away in \"pears\"", "CEBRA \"zebra\" gives it away in \"zebra\"",
          "MUSEO \"museum\" gives it away in \"museum\""}));
}

// The levels share the whole out between them, and so do the topics, each a
// lesson's worth.
TEST(ShippedSeries, TheLevelsAndTheTopicsEachMakeUpTheWhole) {
  const std::multiset<std::string> whole = linesOf(puzzlesOf("whole"));
  std::multiset<std::string> levels;
  std::multiset<std::string> topics;
  for (const ShippedSeries& series : shippedSeries()) {
    if (series.name == "whole") continue;
    const std::vector<Puzzle> puzzles = puzzlesOf(series.name);
    const bool isLevel = series.name == "warm-up" || series.name == "beginners" || series.name == "advanced";
    std::multiset<std::string> lines = linesOf(puzzles);
    (isLevel ? levels : topics).merge(lines);
    if (!isLevel) {
      EXPECT_GE(puzzles.size(), 12u) << series.name;
    }
  }
  EXPECT_EQ(levels, whole);
  EXPECT_EQ(topics, whole);
  EXPECT_GE(shippedSeries().size(), 1u + 3u + 12u);
}

// The index names each series with the title line of its text, which the game shows.
TEST(ShippedSeries, TheIndexNamesEachSeriesByItsTitleLine) {
  std::istringstream index(readFile(ZORVANA_SERIES_TEXTS "/index"));
  std::string line;
  int named = 0;
  while (std::getline(index, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string name = line.substr(0, line.find("  "));
    const std::string title = line.substr(line.find_first_not_of(' ', name.size()));
    const std::string text =
        readFile(name == "whole" ? std::string(ZORVANA_SERIES_TEXT).c_str()
                                 : (std::string(ZORVANA_SERIES_TEXTS) + "/" + name + ".txt").c_str());
    EXPECT_EQ(text.substr(0, text.find('\n')), "# " + title) << name;
    EXPECT_LE(cp437::fromUtf8(title).size(), 76u) << name << ": the title screen's frame holds 76";
    ++named;
  }
  EXPECT_EQ(static_cast<std::size_t>(named), shippedSeries().size());
}

TEST(ShippedSeries, TheBuiltPuzzleFilesHoldTheTextsRecordForRecord) {
  for (const ShippedSeries& series : shippedSeries()) {
    const std::vector<Puzzle> puzzles = puzzlesOf(series.name);
    const std::string file = readFile(series.filePath.c_str());
    ASSERT_EQ(file.size(), puzzles.size() * 26) << series.name;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
      const std::string record = file.substr(n * 26, 26);
      EXPECT_EQ(cp437::toUtf8(record.substr(0, 5)), puzzles[n].answer) << series.name << " record " << n + 1;
      EXPECT_EQ(record[5], ' ');
      std::string clue = cp437::toUtf8(record.substr(6));
      clue.erase(clue.find_last_not_of(' ') + 1);
      EXPECT_EQ(clue, puzzles[n].clue) << series.name << " record " << n + 1;
    }
  }
}

TEST(ShippedSeries, EachPassesTheCheckOfTheTextAndOfTheFile) {
  for (const ShippedSeries& series : shippedSeries()) {
    const std::size_t count = puzzlesOf(series.name).size();
    for (const std::string& path : {series.textPath, series.filePath}) {
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(runPuzzleTool({"check", path}, out, err), kSuccess) << err.str();
      EXPECT_EQ(err.str(), "");
      EXPECT_EQ(out.str(), path + ": " + std::to_string(count) + " puzzles\n");
    }
  }
}

}  // namespace
}  // namespace zorvana::tools
