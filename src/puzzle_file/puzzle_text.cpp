// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/puzzle_text.h"

#include <map>
#include <optional>

#include "console/cp437.h"
#include "puzzle_file/puzzle_format.h"
#include "puzzle_file/series_characters.h"

namespace zorvana::series {
namespace {

// Builds a puzzle file from series text and gathers faults as it goes instead of stopping at the
// first. packSeriesText cuts the text into lines and hands each to SeriesPacker, which skips
// blanks and comments and sends the rest to readPuzzle or readTail; finish must come last, since
// it judges the whole. Both readers append to the same fileBytes, so the order of the lines is the
// order of the records. Trimming and splitting work on the raw text before escapes are decoded,
// which is why an escaped blank survives at either end of a clue.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Reads a piece of text into codes; the first fault, if any, goes to *fault.
std::vector<TextCharacter> readCharacters(std::string_view text, std::optional<std::string>& fault) {
  std::vector<TextCharacter> characters;
  std::size_t i = 0;
  while (i < text.size()) {
    // Moves i on for a fault too, which the loop relies on to end. Faulty characters are left out
    // of the result, so its size can be less than what was typed.
    TextCharacter c = readTextCharacter(text, i);
    if (c.kind == TextCharacter::Kind::Fault) {
      if (!fault) fault = c.fault;
      continue;
    }
    characters.push_back(c);
  }
  return characters;
}

std::string codesOf(const std::vector<TextCharacter>& characters) {
  std::string codes;
  for (const auto& c : characters) codes.push_back(static_cast<char>(c.code));
  return codes;
}

// An answer that the character set has only in small letters (ÁRBOL), written so
// (árbol); nothing when that does not mend it.
std::optional<std::string> inSmallLetters(std::string_view token) {
  // The loop below works glyph by glyph and would put the hex digits of an escape in small letters
  // as well.
  if (token.find('\\') != std::string_view::npos) return std::nullopt;
  std::string small;
  for (std::size_t i = 0; i < token.size();) {
    const char32_t glyph = cp437::decodeUtf8(token, i);
    const char32_t letter = smallLetterOf(glyph);
    cp437::appendUtf8(small, letter != 0 ? letter : glyph);
  }
  std::optional<std::string> fault;
  // Read again to see whether the change helped: Õ becomes õ, which the character set also lacks,
  // so no advice is given.
  readCharacters(small, fault);
  if (fault) return std::nullopt;
  return small;
}

struct Answer {
  std::string letters;
  std::uint8_t sixthByte = ' ';
};

// The answer: five letters, or bytes written as escapes, and perhaps a sixth escaped byte.
std::optional<Answer> readAnswer(std::string_view token, std::optional<std::string>& fault) {
  // The caller passes an empty fault; from here on a fault is set exactly when no answer is
  // returned.
  const auto characters = readCharacters(token, fault);
  if (fault) {
    fault = "in the answer: " + *fault;
    if (const auto small = inSmallLetters(token))
      *fault += ": write " + *small + ", and the board shows " + *small;
    return std::nullopt;
  }
  for (const auto& c : characters) {
    // Escaped codes skip this test, so an answer can hold any byte as long as it is written as an
    // escape.
    if (c.kind == TextCharacter::Kind::Plain && !isWordLetter(c.code)) {
      fault = "the answer " + cp437::toUtf8(codesOf(characters)) + " holds " +
              describeCharacter(cp437::toUnicode(c.code)) + ", which is not a letter";
      return std::nullopt;
    }
  }
  // Only a sixth character can fill the hidden byte: GATOS\x07 gives GATOS and 7, while GATO\x53
  // has five characters and is simply GATOS. A sixth plain letter is a fault.
  const bool sixthEscaped =
      characters.size() == kWordLength + 1 && characters.back().kind == TextCharacter::Kind::Escaped;
  if (characters.size() != kWordLength && !sixthEscaped) {
    fault = "the answer " + cp437::toUtf8(codesOf(characters)) + " has " +
            plural(characters.size(), "letter", "letters") + "; it needs five";
    return std::nullopt;
  }
  Answer answer;
  answer.letters = codesOf(characters).substr(0, kWordLength);
  if (sixthEscaped) answer.sixthByte = characters.back().code;
  return answer;
}

// Fed line by line in order, then finished once; line_ is the line that fault() reports, and
// tailLine_ stays 0 until a tail line is met.
class SeriesPacker {
 public:
  void readLine(int lineNumber, std::string_view line) {
    line_ = lineNumber;
    // Tested before any parsing, so an overlong line costs one fault and no decoding. A carriage
    // return at its end still counts here.
    if (line.size() > kLongestLine) {
      fault("the line holds " + std::to_string(line.size()) + " bytes; a line of a series holds at most " +
            std::to_string(kLongestLine));
      return;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') return;
    if (tailLine_ != 0) {
      fault("nothing but comments may follow the " + std::string(kTailKeyword) + " line of line " +
            std::to_string(tailLine_));
      return;
    }
    // The keyword must stand alone or be followed by a blank; @tailx is read as an answer and
    // refused for its @.
    if (content.substr(0, kTailKeyword.size()) == kTailKeyword &&
        (content.size() == kTailKeyword.size() ||
         kBlanks.find(content[kTailKeyword.size()]) != std::string_view::npos)) {
      readTail(trimmed(content.substr(kTailKeyword.size())));
    } else {
      readPuzzle(content);
    }
  }

  PackedSeries finish(int lastLine) {
    // An empty text has no lines, but faults are numbered from 1.
    line_ = lastLine < 1 ? 1 : lastLine;
    if (countPuzzles(static_cast<std::int64_t>(series_.fileBytes.size())) < 1) {
      // Said of the whole text, and so said however many faults came before it.
      series_.faults.push_back(TextFault{line_, "no puzzle in the series: the game needs at least one"});
    }
    return std::move(series_);
  }

 private:
  void fault(std::string message) {
    if (series_.faults.size() < kMostListedFaults) {
      series_.faults.push_back(TextFault{line_, std::move(message)});
    } else {
      ++series_.unlistedFaults;
    }
  }

  void readPuzzle(std::string_view content) {
    const auto wordEnd = content.find_first_of(kBlanks);
    const std::string_view token = content.substr(0, wordEnd);
    const std::string_view clueText =
        wordEnd == std::string_view::npos ? std::string_view{} : trimmed(content.substr(wordEnd));

    // Answer and clue are both read before any return, so one line can report faults in each.
    std::optional<std::string> answerProblem;
    const auto answer = readAnswer(token, answerProblem);
    if (answerProblem) fault(*answerProblem);
    std::optional<std::string> clueProblem;
    const std::string clue = codesOf(readCharacters(clueText, clueProblem));
    if (clueProblem) fault("in the clue: " + *clueProblem);
    // Counts codes, not bytes of text: ñ and \x07 are one each.
    if (clue.size() > kClueLength) {
      fault("the clue has " + std::to_string(clue.size()) + " characters; at most 20 fit");
    }
    // Faulty lines count too. Testing for equality makes the fault appear once, on the 32,767th
    // puzzle line, and not on each line after it.
    ++series_.puzzleLines;
    if (series_.puzzleLines == kMostPuzzles + 1) {
      fault("more than " + std::to_string(kMostPuzzles) + " puzzles: the game holds no more");
    }
    if (!answer) return;
    // Past the most the game holds the text is refused already: its answers are not
    // kept to find twins, so that millions of lines take no more memory than 32,766.
    if (series_.puzzleLines <= kMostPuzzles) {
      // Remembered before an overlong clue drops the record, so a later twin of that line is still
      // reported.
      const auto [first, isNew] = firstLineOf_.emplace(answer->letters, line_);
      if (!isNew) {
        fault("the answer " + cp437::toUtf8(answer->letters) + " is given twice (first on line " +
              std::to_string(first->second) + ")");
        return;
      }
    }
    if (clue.size() > kClueLength) return;
    if (series_.puzzleLines <= kMostPuzzles) {
      series_.fileBytes += encodeRecord(answer->letters, answer->sixthByte, clue);
    } else {
      series_.unpackedBytes += kPuzzleRecordLength;
    }
  }

  void readTail(std::string_view bytesText) {
    // Set even if the tail proves faulty, so that later lines are still refused.
    tailLine_ = line_;
    std::optional<std::string> problem;
    const std::string tail = codesOf(readCharacters(bytesText, problem));
    if (problem) fault("in the tail: " + *problem);
    if (tail.empty() || tail.size() >= kPuzzleRecordLength) {
      fault("a tail holds 1 to 25 bytes, the part of a record; this one holds " +
            std::to_string(tail.size()));
      return;
    }
    series_.fileBytes += tail;
    const std::int64_t count =
        countPuzzles(static_cast<std::int64_t>(series_.fileBytes.size()) + series_.unpackedBytes);
    // Skipped when the puzzle lines alone were too many, as readPuzzle has said so. A tail can tip
    // the count: 32,766 records and 14 bytes round up to 32,767, while 13 bytes are a half and go
    // to the even 32,766.
    if (count > kMostPuzzles && series_.puzzleLines <= kMostPuzzles) {
      fault("with the tail the game counts " + std::to_string(count) + " puzzles; it holds at most " +
            std::to_string(kMostPuzzles));
    }
  }

  PackedSeries series_;
  std::map<std::string, int> firstLineOf_;
  int line_ = 0;
  int tailLine_ = 0;
};

}  // namespace

std::string encodeRecord(std::string_view answer, std::uint8_t sixthByte, std::string_view clue) {
  std::string record(answer.substr(0, kWordLength));
  record.push_back(static_cast<char>(sixthByte));
  record += clue;
  // Pads GATOS, the sixth byte and "cats" from 10 bytes to 26. It would also cut a longer clue
  // without a word, so callers check the length first.
  record.resize(kPuzzleRecordLength, ' ');
  return record;
}

PackedSeries packSeriesText(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  SeriesPacker packer;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    ++lineNumber;
    packer.readLine(lineNumber, text.substr(0, end));
    // A newline at the very end leaves nothing behind it, so it adds no empty last line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return packer.finish(lineNumber);
}

}  // namespace zorvana::series
