// SPDX-License-Identifier: GPL-2.0-or-later
// Files that no series maker would write: control bytes and escape sequences in the
// letters and the clue, bytes 0 and 255, part-records, the most puzzles the game
// holds, record files of every short length and negative counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "console/keys.h"
#include "puzzle/board.h"
#include "puzzle_file/puzzle_format.h"
#include "shared/startup_error.h"
#include "support/lazy_script.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

using Bytes = MemoryFileStore::Bytes;

// Returns the raw codes of the cells, code 0 included, so that control bytes can be compared
// exactly. Rows and columns count from 1.
std::string codesAt(const TextScreen& s, int row, int first, int count) {
  std::string codes;
  for (int column = first; column < first + count; ++column)
    codes.push_back(static_cast<char>(s.cell(0, row, column).code));
  return codes;
}

// Reads the tiles in board order, cell 1 first; entry 0 of the cell table is not used.
std::string tiles(const TextScreen& s) {
  std::string codes;
  for (int cell = 1; cell <= kTileCount; ++cell) {
    const ScreenCell& at = layout::kTileCells[static_cast<std::size_t>(cell)];
    codes.push_back(static_cast<char>(s.cell(0, at.row, at.column).code));
  }
  return codes;
}

// Plays `puzzles` puzzles to their wins and leaves with Esc; `seen` is told of the
// screen at the start of each play and on each win screen.
void winPuzzles(ScriptedGame& g, int puzzles, const std::function<void(const TextScreen&)>& seen = {}) {
  LazyScript script;
  script.pressKey(Key::Esc, 0.5);
  // From the second puzzle on, Enter answers the win screen of the one before. The last win screen
  // gets the Esc below instead, which ends the game and lets run() return.
  for (int i = 0; i < puzzles; ++i) {
    if (i > 0) script.pressKey(Key::Enter, 1.0);
    script.pressKey(Key::F7, 0.5);
    script.solve(0.3);
  }
  script.pressKey(Key::Esc, 1.0);
  // The script is fed as the game presents its screens. `seen` runs before the feed and only when
  // the keys given so far are used up, so it sees the screen the game has settled on. The hook
  // refers to locals of this function and is good only during this call.
  g.backend.onPresent = [&](const TextScreen& s) {
    if (seen && g.backend.scriptDone()) seen(s);
    script.feed(g);
  };
  g.run();
}

TEST(HostileFiles, ControlBytesAndEscapesInAPuzzleAreTilesAndClueLikeAnyOtherCodes) {
  const std::string word{'\x1b', '[', '\0', '\xff', '\x07'};
  // The literal is split before "2J" because a hex escape takes every hex digit that follows:
  // "\x9b2" would be read as one code. The zero byte comes from a character list, since a plain
  // literal would end there.
  const std::string clue = std::string("\x1b]0;PWNED\x07\r\n\t\x9b") + "2J" + std::string{'\0', '\xff'};
  ScriptedGame g;
  g.files.put(kPuzzleFileName, puzzleRecord(word, clue, '\r'));
  g.withRecords();
  std::string firstTiles;
  std::string clueRow;
  winPuzzles(g, 1, [&](const TextScreen& s) {
    if (firstTiles.empty() && boardInPlay(g)) {
      firstTiles = tiles(s);
      clueRow = codesAt(s, 16, 1, 40);
    }
  });
  ASSERT_EQ(g.exitStatus, 0);
  std::string sortedTiles = firstTiles;
  // Code DB is the blank tile. The tiles lie shuffled, so both strings are sorted and compared as
  // collections.
  std::string expected = word + '\xdb';
  std::sort(sortedTiles.begin(), sortedTiles.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sortedTiles, expected) << "the five bytes and the blank, the sixth byte nowhere";
  // 18 codes once the trailing blanks are gone: centred from column (41 - 18) / 2 = 11.5, to 12.
  ASSERT_EQ(clue.size(), 18U);
  EXPECT_EQ(clueRow.substr(11, 18), clue);
  EXPECT_EQ(clueRow.substr(9, 2), "  ");
  EXPECT_EQ(clueRow.substr(29, 2), "  ");
  EXPECT_EQ(g.files.text(kMovesRecordFileName).substr(1), std::string("\0 ", 2))
      << "the bytes compare as letters: the board was won in fewer than 256 moves and the record set";
}

TEST(HostileFiles, PartRecordsCountAsTheRoundingSaysAndReadAsZerosBeyondTheFile) {
  const std::string whole = puzzleRecord("GATOS", "cats");
  const std::string other = puzzleRecord("LOBOS", "wolves");
  const std::string tail13 = "PERRO dogs!!!";  // 13 bytes: 1.5 records round to the even 2
  // The count is the file size over 26, rounded to nearest, with halves going to the even number.
  // 13 bytes give 0.5 and so 0 puzzles, 38 give 1.46 and so 1, 39 give 1.5 and so 2, 66 give 2.54
  // and so 3.
  struct Case {
    std::string bytes;
    int puzzles;  // 0: the game does not start
  } cases[] = {
      {tail13, 0},
      {whole + tail13.substr(0, 12), 1},
      {whole + tail13, 2},
      {whole + tail13 + "X", 2},
      {whole + other + tail13, 2},  // 2.5 rounds to 2
      {whole + other + tail13 + "X", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes");
    ScriptedGame g;
    g.files.put(kPuzzleFileName, c.bytes);
    g.withRecords();
    if (c.puzzles == 0) {
      EXPECT_THROW(winPuzzles(g, 1), StartupError);
      continue;
    }
    std::set<std::string> words;
    winPuzzles(g, c.puzzles, [&](const TextScreen&) {
      if (boardInPlay(g)) words.insert(g.answer());
    });
    ASSERT_EQ(g.exitStatus, 0);
    EXPECT_EQ(g.game.puzzles.count(), c.puzzles);
    EXPECT_EQ(static_cast<int>(words.size()), c.puzzles) << "each record once in a cycle";
    // The division drops the remainder and counts whole records. For 39 bytes it gives 1 against 2
    // puzzles, so the partial record must have been drawn.
    if (c.puzzles > static_cast<int>(c.bytes.size() / 26)) {
      // The record the file holds only in part: its letters, then zeros for the clue.
      EXPECT_TRUE(words.count("PERRO"));
    }
  }
}

TEST(HostileFiles, TheMostPuzzlesTheGameHoldsArePlayedAndOneMoreIsRefused) {
  std::string file;
  file.reserve(std::size_t{26} * 32767);
  for (int n = 1; n <= 32767; ++n) {
    char word[8];
    // Each word is its own record number, 42 being "00042", so the answer on the board tells which
    // record was read.
    std::snprintf(word, sizeof word, "%05d", n % 100000);
    file += puzzleRecord(word, "number " + std::to_string(n));
  }
  {
    ScriptedGame g;
    g.files.put(kPuzzleFileName, file.substr(0, std::size_t{26} * 32766));
    g.withRecords();
    winPuzzles(g, 1);
    ASSERT_EQ(g.exitStatus, 0);
    EXPECT_EQ(g.game.puzzles.count(), 32766);
    char expected[8];
    std::snprintf(expected, sizeof expected, "%05d", static_cast<int>(g.game.puzzles.current().number));
    EXPECT_EQ(g.answer(), expected) << "the record drawn is the one read";
  }
  ScriptedGame g;
  g.files.put(kPuzzleFileName, file);
  g.withRecords();
  try {
    winPuzzles(g, 1);
    FAIL() << "32,767 puzzles are one too many";
  } catch (const StartupError& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("at most 32766"), std::string::npos) << refusal.what();
  }
}

TEST(HostileFiles, RecordFilesOfEveryShortLengthAreReadWithZerosAndKeepTheirTail) {
  const std::string speedBytes = "03:07xyz";
  const Bytes movesBytes{0x2A, 0x00, 0x20, 'a', 'b', 'c', 'd', 'e'};
  for (std::size_t length = 0; length <= 8; ++length) {
    SCOPED_TRACE(std::to_string(length) + " bytes in each record file");
    ScriptedGame g;
    g.withPuzzles({{"HOLAS", "hello"}});
    const std::string speed = speedBytes.substr(0, length);
    const Bytes moves(movesBytes.begin(), movesBytes.begin() + static_cast<std::ptrdiff_t>(length));
    g.files.put(kSpeedRecordFileName, speed);
    g.files.put(kMovesRecordFileName, moves);
    std::string panelMoves;
    std::string panelSpeed;
    int score = 0;  // as the COUNT box and the clock showed them at the win
    std::string clock;
    winPuzzles(g, 1, [&](const TextScreen& s) {
      if (panelMoves.empty() && boardInPlay(g)) {
        panelMoves = codesAt(s, 11, 3, 5);
        panelSpeed = codesAt(s, 16, 3, 5);
      }
      // The play screen stays in view through the celebration, with the winning score and time.
      const bool playScreen = s.width() == 40 && s.shownPage() == 0 && rowText(s, 0, 19, 17, 23) == "║COUNT║";
      // Values are overwritten on every play screen, so the last ones stay: the score and time of
      // the win. The check for the COUNT box keeps other screens, which have different text in
      // those cells, from being read as a score.
      if (playScreen && shownCount(s) > 0) {
        score = shownCount(s);
        clock = shownClock(s);
      }
    });
    ASSERT_EQ(g.exitStatus, 0);
    // One byte is enough for 42, since the count's low byte comes first and the missing high byte
    // reads as 0. An empty file reads as 0 moves, which no score can beat.
    const int recordRead = length == 0 ? 0 : 42;
    char shown[8];
    std::snprintf(shown, sizeof shown, "%5d", recordRead);
    EXPECT_EQ(panelMoves, shown);
    std::string speedRead = speed.substr(0, 5);
    speedRead.resize(5, '\0');
    EXPECT_EQ(panelSpeed, speedRead) << "absent bytes show as code 0";

    Bytes expectedMoves = moves;
    if (score < recordRead) {
      if (expectedMoves.size() < 3) expectedMoves.resize(3);
      expectedMoves[0] = static_cast<std::uint8_t>(score);
      expectedMoves[1] = 0;
      expectedMoves[2] = 0x20;
    }
    EXPECT_EQ(g.files.bytes(kMovesRecordFileName), expectedMoves);
    std::string expectedSpeed = speed;
    // Times compare as text, and a missing byte, code 0, sorts before any digit. A file of one
    // byte, "0", is therefore never beaten: a clock such as "00:09" is greater at its second
    // character. With "03" on file the same clock is smaller at that place and is stored.
    if (clock < speedRead) {
      if (expectedSpeed.size() < 5) expectedSpeed.resize(5);
      expectedSpeed.replace(0, 5, clock);
    }
    EXPECT_EQ(g.files.text(kSpeedRecordFileName), expectedSpeed);
  }
}

// The count is signed, and a score, being positive, is never below a negative record. The file
// must stay byte for byte as it was.
TEST(HostileFiles, ANegativeMovesRecordIsShownAndNeverBeaten) {
  for (const std::int16_t record : {std::int16_t{-1}, std::int16_t{-999}, std::int16_t{-32768}}) {
    SCOPED_TRACE(record);
    ScriptedGame g;
    g.withPuzzles({{"HOLAS", "hello"}}).withRecords(record, "10:00");
    const Bytes before = g.files.bytes(kMovesRecordFileName);
    std::string panel;
    winPuzzles(g, 1, [&](const TextScreen& s) {
      if (panel.empty() && boardInPlay(g)) panel = codesAt(s, 11, 3, 5);
    });
    ASSERT_EQ(g.exitStatus, 0);
    EXPECT_EQ(g.files.bytes(kMovesRecordFileName), before);
    EXPECT_EQ(g.game.records.moves(), record);
    // The panel is read as five columns: " -999" fits, but -32768 needs six characters, so its
    // display is not compared.
    if (record > -10000) {
      char shown[8];
      std::snprintf(shown, sizeof shown, "%5d", record);
      EXPECT_EQ(panel, shown);
    }
    EXPECT_NE(g.files.text(kSpeedRecordFileName), "10:00") << "the time record is still set";
  }
}

}  // namespace
}  // namespace zorvana::testing
