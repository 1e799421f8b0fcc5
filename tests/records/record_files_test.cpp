// SPDX-License-Identifier: GPL-2.0-or-later
#include "records/records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "game/error_handler.h"
#include "game/game.h"
#include "game/play_loop.h"
#include "screen/side_panels.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

using Bytes = MemoryFileStore::Bytes;

// Builds a moves record as it lies in the file: the count in two bytes, low byte first, then a
// space. So 0xE7, 0x03 is 0x03E7, or 999 moves. The tail stands for bytes behind the record, which
// a write must leave alone.
Bytes movesFile(std::uint8_t low, std::uint8_t high, const std::string& tail = "") {
  Bytes bytes{low, high, 0x20};
  for (const char c : tail) bytes.push_back(static_cast<std::uint8_t>(c));
  return bytes;
}

// Each case puts only the files it names into the store, so an empty optional means that open()
// finds no such file. Afterwards both files must exist and be held open, whatever was there
// before.
TEST(RecordFiles, OpeningReadsTheFirstRecordOfEachFile) {
  struct Case {
    const char* name;
    std::optional<Bytes> moves;
    std::optional<std::string> speed;
    std::int16_t recordMoves;
    std::string speedField;
  };
  // The count is signed, so FF FF reads as -1. Bytes a file lacks read as 0: the single byte 05
  // gives 5 moves, and "1" gives that character and four zero characters. Of a longer file only
  // the first record counts.
  const Case cases[] = {
      {"both missing", std::nullopt, std::nullopt, 0, std::string(5, '\0')},
      {"as after a reset", movesFile(0xE7, 0x03), "59:59", 999, "59:59"},
      {"negative count", movesFile(0xFF, 0xFF), "03:07", -1, "03:07"},
      {"longer than a record", movesFile(0x2A, 0x00, "more"), "03:07 and more", 42, "03:07"},
      {"shorter than a record", Bytes{0x05}, "1", 5, std::string("1") + std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGame g;
    if (c.moves) g.files.put(kMovesRecordFileName, *c.moves);
    if (c.speed) g.files.put(kSpeedRecordFileName, *c.speed);
    g.game.records.open(g.console);
    EXPECT_EQ(g.game.records.moves(), c.recordMoves);
    EXPECT_EQ(g.game.records.speedField(), c.speedField);
    EXPECT_TRUE(g.files.exists(kMovesRecordFileName));
    EXPECT_TRUE(g.files.exists(kSpeedRecordFileName));
    EXPECT_EQ(g.files.openCount(), 2);
    // Creating a file must not put a default record in it: the zeros that open() reports come from
    // the missing bytes.
    if (!c.moves) {
      EXPECT_TRUE(g.files.bytes(kMovesRecordFileName).empty()) << "created empty";
    }
  }
}

// The cases fall on both sides of each comparison: fewer moves or a shorter time wins, an equal
// one does not. The two records are judged apart, so one win may store either, both or neither.
TEST(RecordFiles, SavingStoresOnlyTheRecordsThatWereStrictlyBeaten) {
  struct Case {
    const char* name;
    Bytes movesBefore;
    std::string speedBefore;
    std::int16_t movesMade;
    std::string clockText;
    Bytes movesAfter;
    std::string speedAfter;
    bool clockWrapped = false;
  };
  const Bytes reset = movesFile(0xE7, 0x03);
  const Bytes fortyTwo = movesFile(0x2A, 0x00);
  // With the reset record of 999, a win in 42 moves is stored, while 03:07 does not beat 03:00. A
  // count of 0 is not below -1, so the negative record stays. In the wrapped case the clock text
  // 10:00 would beat 12:00, but the clock has passed the hour, and only the flag in the result
  // tells save() so.
  const Case cases[] = {
      {"both beaten after a reset", reset, "59:59", 42, "03:07", fortyTwo, "03:07"},
      {"equal to both", fortyTwo, "03:07", 42, "03:07", fortyTwo, "03:07"},
      {"moves only", reset, "03:00", 42, "03:07", fortyTwo, "03:00"},
      {"one move more", fortyTwo, "59:59", 43, "03:07", fortyTwo, "03:07"},
      {"a second faster", fortyTwo, "10:00", 50, "09:59", fortyTwo, "09:59"},
      {"the same time", fortyTwo, "10:00", 50, "10:00", fortyTwo, "10:00"},
      {"a second slower", fortyTwo, "10:00", 50, "10:01", fortyTwo, "10:00"},
      {"an hour and ten minutes is not ten minutes", fortyTwo, "12:00", 50, "10:00", fortyTwo, "12:00", true},
      {"a negative count blocks the moves record", movesFile(0xFF, 0xFF), "59:59", 0, "00:01",
       movesFile(0xFF, 0xFF), "00:01"},
      {"bytes beyond the record stay", movesFile(0xE7, 0x03, "moves tail"), "59:59speed tail", 42, "03:07",
       movesFile(0x2A, 0x00, "moves tail"), "03:07speed tail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGame g;
    g.files.put(kMovesRecordFileName, c.movesBefore);
    g.files.put(kSpeedRecordFileName, c.speedBefore);
    g.game.records.open(g.console);
    // Taken from the expected bytes, so a new case needs no separate flag that could disagree with
    // them.
    const bool anyBeaten = c.movesAfter != c.movesBefore || c.speedAfter != c.speedBefore;
    // Counted after open(), whose own file operations would otherwise hide whether save() made
    // any.
    const int operationsBefore = g.files.operationCount();
    g.game.records.save(Result{c.movesMade, c.clockText, c.clockWrapped});
    EXPECT_EQ(g.files.bytes(kMovesRecordFileName), c.movesAfter);
    EXPECT_EQ(g.files.text(kSpeedRecordFileName), c.speedAfter);
    // Holds in both directions: no operation at all when neither record was beaten, and at least
    // one when either was.
    EXPECT_EQ(g.files.operationCount() == operationsBefore, !anyBeaten)
        << "a file is touched only for a record";
    EXPECT_EQ(g.game.records.speedField(), c.speedAfter.substr(0, 5));
    // The cast to 16 signed bits matters for the negative case: FF FF joins to 65535, which must
    // compare as -1.
    EXPECT_EQ(g.game.records.moves(), static_cast<std::int16_t>(c.movesAfter[0] | (c.movesAfter[1] << 8)));
  }
}

// In the boxes of the side panels, as a puzzle's play screen is drawn: the moves
// right-aligned in five columns, the time's field as read, both yellow on black.
TEST(RecordFiles, TheRecordsReadAreShownInTheirPanels) {
  ScriptedGame g;
  g.withRecords(42, "03:07");
  g.console.setTextWidth(40);
  g.game.records.open(g.console);
  drawSidePanels(g.console);
  g.game.records.show(g.console);
  // Columns 2 and 8 are the box's borders, which leaves columns 3 to 7 for the field. The colour
  // rows are strings starting at column 1, so their offset 2 is column 3; each character is a
  // hexadecimal colour, e for yellow and 0 for black.
  EXPECT_EQ(rowText(g.screen(), 0, 11, 2, 8), "║   42║");
  EXPECT_EQ(rowText(g.screen(), 0, 16, 2, 8), "║03:07║");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 11).substr(2, 5), "eeeee");
  EXPECT_EQ(backgroundRow(g.screen(), 0, 16).substr(2, 5), "00000");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 16).substr(2, 5), "eeeee");
}

// Every count a moves record file can hold stays inside its box: one too wide for
// the five columns shows what the formatted print puts there, its "%" first.
TEST(RecordFiles, EveryMovesRecordAFileCanHoldStaysInsideItsBox) {
  struct Case {
    std::uint8_t low;
    std::uint8_t high;
    const char* row;
  };
  // The values sit at the edges of five columns: 0xD8F1 is -9999 and just fits, 0xD8F0 is -10000
  // and does not. The print then makes "%-10000", of which the box keeps "%-100"; 0x8000, or
  // -32768, is cut to "%-327" in the same way.
  const Case cases[] = {{0x00, 0x00, "║    0║"},
                        {0xFF, 0x7F, "║32767║"},
                        {0xF1, 0xD8, "║-9999║"},
                        {0xF0, 0xD8, "║%-100║"},
                        {0x00, 0x80, "║%-327║"}};
  for (const Case& c : cases) {
    ScriptedGame g;
    g.files.put(kMovesRecordFileName, movesFile(c.low, c.high));
    g.console.setTextWidth(40);
    g.game.records.open(g.console);
    drawSidePanels(g.console);
    g.game.records.show(g.console);
    // Reads one column past the right border, so a number that ran on beyond the box would show up
    // in place of the blank.
    EXPECT_EQ(rowText(g.screen(), 0, 11, 2, 9), std::string(c.row) + " ") << g.game.records.moves();
  }
}

TEST(RecordFiles, WithBothFilesMissingNoWinSetsARecordUntilTheyAreReset) {
  ScriptedGame g;
  g.console.setTextWidth(40);
  g.game.records.open(g.console);
  // Even the best possible win stores nothing: 0 moves is not below the 0 read from an empty file,
  // and "00:00" does not come before five zero characters.
  g.game.records.save(Result{0, "00:00"});
  EXPECT_TRUE(g.files.bytes(kMovesRecordFileName).empty());
  EXPECT_TRUE(g.files.bytes(kSpeedRecordFileName).empty());

  g.game.records.reset(g.console);
  g.game.records.save(Result{42, "03:07"});
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), movesFile(0x2A, 0x00));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
}

// Goes through the key handler instead of calling reset() directly, so it also covers what F10
// must leave as it was: the cursor's place and the text colour.
TEST(RecordFiles, ResetShowsAndStoresNineHundredNinetyNineMovesAndTheLastMinute) {
  ScriptedGame g;
  g.files.put(kMovesRecordFileName, movesFile(0x2A, 0x00, "tail"));
  g.files.put(kSpeedRecordFileName, std::string("03:07tail"));
  g.console.setTextWidth(40);
  g.game.records.open(g.console);
  // A colour other than the records' yellow, so that the check for foreground 2 below shows that
  // it was put back after the fields were drawn.
  g.console.setColors(2, 0);
  g.play.emplace(Play{board("H█OLAS"), "", 0});  // the blank in cell 2
  playKey(g.game, *g.play, Key::F10);

  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), movesFile(0xE7, 0x03, "tail"));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "59:59tail");
  EXPECT_EQ(rowText(g.screen(), 0, 11, 3, 7), "  999");
  EXPECT_EQ(rowText(g.screen(), 0, 16, 3, 7), "59:59");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 11).substr(2, 5), "eeeee");
  EXPECT_EQ(foregroundRow(g.screen(), 0, 16).substr(2, 5), "eeeee");
  EXPECT_EQ(g.screen().cursorRow(), 9);
  EXPECT_EQ(g.screen().cursorColumn(), 21);
  EXPECT_EQ(g.screen().foreground(), 2);
  const auto& tones = g.backend.tones();
  ASSERT_EQ(tones.size(), 2U);
  for (const Tone& tone : tones) {
    EXPECT_EQ(tone.frequency_hz, 5000);
    EXPECT_NEAR(ticksOf(tone), 3, 1e-9);
  }
}

TEST(RecordFiles, TimeSpentOnTheResetIsNotCountedOnTheClock) {
  ScriptedGame g;
  g.withRecords(42, "03:07");
  revealKnownBoard(g, board("SAL█HO"));
  // Sends the failure to the game's own handler, whose disk prompt waits for Enter before the
  // write is tried again.
  g.console.setFailureHandler([&g](FailureKind kind) { handleRunError(g.game, kind); });
  bool failed = false;
  g.files.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
    // Fails one write only; without the flag the retry after Enter would fail as well.
    if (failed || operation != FileOperation::Write) return std::nullopt;
    failed = true;
    return FileFault{FailureKind::DriveNotReady};
  });
  // The drive is not ready for the reset's first write: a minute passes before Enter.
  g.backend.press(Key::F10, 3.5).press(Key::Enter, 60.0).wait(0.5);
  playFromHere(g);
  // Without this the test could pass with no fault made, and so with no minute spent at the
  // prompt.
  ASSERT_TRUE(failed);
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "59:59") << "written after Enter";
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), movesFile(0xE7, 0x03));
  // About four seconds of play are left when the prompt is taken out. Had its minute been counted,
  // the clock would start with "01:0".
  EXPECT_EQ(shownClock(g.screen()).substr(0, 4), "00:0") << shownClock(g.screen());
}

// Which file a failure that ends the game leaves changed: the reset stores the time
// first, a win the moves first.
TEST(RecordFiles, TheResetStoresTheTimeFirstAndAWinTheMovesFirst) {
  ScriptedGame g;
  g.withRecords(42, "03:07");
  g.console.setTextWidth(40);
  g.game.records.open(g.console);
  std::vector<std::string> written;
  // The hook only notes the names and injects nothing, so each write goes through and the order
  // seen is that of an undisturbed run.
  g.files.setFaultHook(
      [&](int, FileOperation operation, const std::string& name) -> std::optional<FileFault> {
        if (operation == FileOperation::Write) written.push_back(name);
        return std::nullopt;
      });
  g.game.records.reset(g.console);
  EXPECT_EQ(written, (std::vector<std::string>{kSpeedRecordFileName, kMovesRecordFileName}));

  written.clear();
  // Beats both of the records just reset, 999 moves and 59:59, so that both files are written and
  // their order can be seen.
  g.game.records.save(Result{41, "03:06"});
  EXPECT_EQ(written, (std::vector<std::string>{kMovesRecordFileName, kSpeedRecordFileName}));
}

// Each scripted game has a file store of its own; copying the bytes across stands for the folder
// that outlives a run. Nothing else passes from the first game to the next.
TEST(RecordFiles, RecordsStoredInOneRunAreReadAtTheStartOfTheNext) {
  ScriptedGame first;
  first.withRecords();
  first.game.records.open(first.console);
  first.game.records.save(Result{42, "03:07"});

  ScriptedGame next;
  next.files.put(kMovesRecordFileName, first.files.bytes(kMovesRecordFileName));
  next.files.put(kSpeedRecordFileName, first.files.bytes(kSpeedRecordFileName));
  next.game.records.open(next.console);
  EXPECT_EQ(next.game.records.moves(), 42);
  EXPECT_EQ(next.game.records.speedField(), "03:07");
}

}  // namespace
}  // namespace zorvana::testing
