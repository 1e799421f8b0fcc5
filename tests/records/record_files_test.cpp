#include "records/record_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "game/error_handler.h"
#include "game/game.h"
#include "support/known_board.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

using Bytes = MemoryFileStore::Bytes;

Bytes movesFile(std::uint8_t low, std::uint8_t high, const std::string& tail = "") {
  Bytes bytes{low, high, 0x20};
  for (const char c : tail) bytes.push_back(static_cast<std::uint8_t>(c));
  return bytes;
}

TEST(RecordFiles, OpeningReadsTheFirstRecordOfEachFile) {
  struct Case {
    const char* name;
    std::optional<Bytes> moves;
    std::optional<std::string> speed;
    std::int16_t recordMoves;
    std::string speedField;
  };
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
    openRecordFiles(g.game);
    EXPECT_EQ(g.state().recordMoves, c.recordMoves);
    EXPECT_EQ(g.state().speedRecordField, c.speedField);
    EXPECT_EQ(g.state().movesRecordField.size(), 3U);
    EXPECT_TRUE(g.files.exists(kMovesRecordFileName));
    EXPECT_TRUE(g.files.exists(kSpeedRecordFileName));
    EXPECT_EQ(g.files.openCount(), 2);
    if (!c.moves) {
      EXPECT_TRUE(g.files.bytes(kMovesRecordFileName).empty()) << "created empty";
    }
  }
}

TEST(RecordFiles, SavingStoresOnlyTheRecordsThatWereStrictlyBeaten) {
  struct Case {
    const char* name;
    Bytes movesBefore;
    std::string speedBefore;
    std::int16_t movesMade;
    std::string clockText;
    Bytes movesAfter;
    std::string speedAfter;
    std::int16_t clockWrapped = 0;
  };
  const Bytes reset = movesFile(0xE7, 0x03);
  const Bytes fortyTwo = movesFile(0x2A, 0x00);
  const Case cases[] = {
      {"both beaten after a reset", reset, "59:59", 42, "03:07", fortyTwo, "03:07"},
      {"equal to both", fortyTwo, "03:07", 42, "03:07", fortyTwo, "03:07"},
      {"moves only", reset, "03:00", 42, "03:07", fortyTwo, "03:00"},
      {"one move more", fortyTwo, "59:59", 43, "03:07", fortyTwo, "03:07"},
      {"a second faster", fortyTwo, "10:00", 50, "09:59", fortyTwo, "09:59"},
      {"the same time", fortyTwo, "10:00", 50, "10:00", fortyTwo, "10:00"},
      {"a second slower", fortyTwo, "10:00", 50, "10:01", fortyTwo, "10:00"},
      {"an hour and ten minutes is not ten minutes", fortyTwo, "12:00", 50, "10:00", fortyTwo, "12:00", 1},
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
    openRecordFiles(g.game);
    g.state().movesMade = c.movesMade;
    g.state().clockText = c.clockText;
    g.state().clockWrapped = c.clockWrapped;
    const bool anyBeaten = c.movesAfter != c.movesBefore || c.speedAfter != c.speedBefore;
    const int operationsBefore = g.files.operationCount();
    saveRecords(g.game);
    EXPECT_EQ(g.files.bytes(kMovesRecordFileName), c.movesAfter);
    EXPECT_EQ(g.files.text(kSpeedRecordFileName), c.speedAfter);
    EXPECT_EQ(g.files.operationCount() == operationsBefore, !anyBeaten)
        << "a file is touched only for a record";
    EXPECT_EQ(g.state().speedRecordField, c.speedAfter.substr(0, 5));
    EXPECT_EQ(g.state().movesRecordField, std::string(c.movesAfter.begin(), c.movesAfter.begin() + 3));
  }
}

TEST(RecordFiles, WithBothFilesMissingNoWinSetsARecordUntilTheyAreReset) {
  ScriptedGame g;
  g.console.setTextWidth(40);
  openRecordFiles(g.game);
  g.state().movesMade = 0;
  g.state().clockText = "00:00";
  saveRecords(g.game);
  EXPECT_TRUE(g.files.bytes(kMovesRecordFileName).empty());
  EXPECT_TRUE(g.files.bytes(kSpeedRecordFileName).empty());

  resetRecords(g.game);
  g.state().movesMade = 42;
  g.state().clockText = "03:07";
  saveRecords(g.game);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), movesFile(0x2A, 0x00));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
}

TEST(RecordFiles, ResetShowsAndStoresNineHundredNinetyNineMovesAndTheLastMinute) {
  ScriptedGame g;
  g.files.put(kMovesRecordFileName, movesFile(0x2A, 0x00, "tail"));
  g.files.put(kSpeedRecordFileName, std::string("03:07tail"));
  g.console.setTextWidth(40);
  openRecordFiles(g.game);
  g.console.setColors(2, 0);
  g.console.moveCursor(9, 21);  // beside the blank tile
  resetRecords(g.game);

  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), movesFile(0xE7, 0x03, "tail"));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "59:59tail");
  EXPECT_EQ(g.state().recordMoves, 999);
  EXPECT_EQ(g.state().speedRecordField, "59:59");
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
  revealKnownBoard(g, "HOLAS", std::string("SAL") + '\xDB' + "HO");
  g.console.setFailureHandler([&g](FailureKind kind) { handleRunError(g.game, kind); });
  bool failed = false;
  g.files.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
    if (failed || operation != FileOperation::Write) return std::nullopt;
    failed = true;
    return FileFault{FailureKind::DriveNotReady};
  });
  // The drive is not ready for the reset's first write: a minute passes before Enter.
  g.backend.press(keys::kF10, 3.5).press(keys::kEnter, 60.0).wait(0.5);
  playFromHere(g);
  ASSERT_TRUE(failed);
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "59:59") << "written after Enter";
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), movesFile(0xE7, 0x03));
  EXPECT_EQ(g.state().clockText.substr(0, 4), "00:0") << g.state().clockText;
  EXPECT_EQ(rowText(g.screen(), 0, 12, 33, 37), g.state().clockText);
}

// Which file a failure that ends the game leaves changed: the reset stores the time
// first, a win the moves first.
TEST(RecordFiles, TheResetStoresTheTimeFirstAndAWinTheMovesFirst) {
  ScriptedGame g;
  g.withRecords(42, "03:07");
  g.console.setTextWidth(40);
  openRecordFiles(g.game);
  std::vector<std::string> written;
  g.files.setFaultHook(
      [&](int, FileOperation operation, const std::string& name) -> std::optional<FileFault> {
        if (operation == FileOperation::Write) written.push_back(name);
        return std::nullopt;
      });
  resetRecords(g.game);
  EXPECT_EQ(written, (std::vector<std::string>{kSpeedRecordFileName, kMovesRecordFileName}));

  written.clear();
  g.state().movesMade = 41;
  g.state().clockText = "03:06";
  saveRecords(g.game);
  EXPECT_EQ(written, (std::vector<std::string>{kMovesRecordFileName, kSpeedRecordFileName}));
}

TEST(RecordFiles, RecordsStoredInOneRunAreReadAtTheStartOfTheNext) {
  ScriptedGame first;
  first.withRecords();
  openRecordFiles(first.game);
  first.state().movesMade = 42;
  first.state().clockText = "03:07";
  saveRecords(first.game);

  ScriptedGame next;
  next.files.put(kMovesRecordFileName, first.files.bytes(kMovesRecordFileName));
  next.files.put(kSpeedRecordFileName, first.files.bytes(kSpeedRecordFileName));
  openRecordFiles(next.game);
  EXPECT_EQ(next.state().recordMoves, 42);
  EXPECT_EQ(next.state().speedRecordField, "03:07");
}

}  // namespace
}  // namespace zorvana::testing
