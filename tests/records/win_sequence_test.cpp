// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/win_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/tone_sink.h"
#include "game/error_handler.h"
#include "records/records.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"
#include "support/solved_puzzle.h"
#include "support/tone_list.h"

namespace zorvana::testing {
namespace {

using Bytes = MemoryFileStore::Bytes;

// Newlines stand between the rows and not after the last one, so the page is 25 * 40 + 24 = 1024
// characters.
std::string blankPage() {
  std::string page;
  for (int row = 1; row <= 25; ++row) page += std::string(40, ' ') + (row < 25 ? "\n" : "");
  return page;
}

TEST_F(WinSequenceTest, EscStoresTheBeatenRecordsClosesTheFilesAndEnds) {
  // The count is stored low byte first: 0x03E7 is 999, and the win's 42 becomes 2A 00. The x and
  // y, like the "tail" of the speed file, lie behind the record and must survive the write.
  g.files.put(kMovesRecordFileName, Bytes{0xE7, 0x03, 0x20, 'x', 'y'});
  g.files.put(kSpeedRecordFileName, std::string("59:59tail"));
  g.backend.press(Key::Esc);
  EXPECT_EQ(finish(), WinEnd::Quit);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20, 'x', 'y'}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07tail");
  EXPECT_EQ(g.files.openCount(), 0);
  EXPECT_EQ(pageText(g.screen(), 0), blankPage());
  EXPECT_FALSE(g.screen().cursorVisible());
}

TEST_F(WinSequenceTest, EnterStoresTheRecordsAndAsksForTheNextPuzzle) {
  g.backend.press(Key::Enter);
  EXPECT_EQ(finish(), WinEnd::NextPuzzle);
  EXPECT_EQ(g.game.records.moves(), 42);
  EXPECT_EQ(g.game.records.speedField(), "03:07");
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
  EXPECT_EQ(g.files.openCount(), 2) << "the files stay open for the next puzzle";
  EXPECT_EQ(pageText(g.screen(), 0), blankPage());
  EXPECT_FALSE(g.screen().cursorVisible());
}

TEST_F(WinSequenceTest, ADriveNotReadyWhileStoringARecordIsReportedAndTheWriteMadeAgain) {
  g.game.settings.noise = Switch::Off;
  g.console.setFailureHandler([this](FailureKind kind) { handleRunError(g.game, kind); });
  bool failed = false;
  // Only the first write fails. The flag is set before the fault is returned, so the repeated
  // write goes through; otherwise the error would come back on every try.
  g.files.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
    if (failed || operation != FileOperation::Write) return std::nullopt;
    failed = true;
    return FileFault{FailureKind::DriveNotReady};
  });
  bool reported = false;
  // The error message is gone again by the time finish() returns, so each presented screen is
  // examined and one sighting is remembered. Columns 26 to 39 are the 14 characters of the
  // message.
  g.backend.onPresent = [&](const TextScreen& screen) {
    reported = reported || rowText(screen, 0, 1, 26, 39) == "DISK NOT READY";
  };
  // The first Enter leaves the win screen and so starts the store that fails. The second answers
  // the error message, after which the write is tried again.
  g.backend.press(Key::Enter).press(Key::Enter, 1.0);  // the player reads the message first
  EXPECT_EQ(finish(), WinEnd::NextPuzzle);
  EXPECT_TRUE(reported) << "on the cleared win screen";
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
}

// A web page can be reloaded or closed on the win screen with no word to the game:
// there the beaten records are on file before the celebration; elsewhere they are
// stored when the win screen is left, as always.
TEST_F(WinSequenceTest, WhereTheGameCanEndUnwarnedTheRecordsAreStoredBeforeTheCelebration) {
  for (const bool unwarned : {true, false}) {
    SolvedPuzzle solved;
    solved.g.backend.endsUnwarned = unwarned;
    // What the files hold when the first tone of the celebration sounds.
    struct FirstTone : ToneSink {
      explicit FirstTone(const MemoryFileStore& store) : files(store) {}
      void play(const Tone& /*tone*/) override {
        // The sink is called for each tone, but the file is copied at the first one alone; later
        // tones find `moves` filled and leave it.
        if (!moves) moves = files.bytes(kMovesRecordFileName);
      }
      const MemoryFileStore& files;
      std::optional<Bytes> moves;
    } firstTone(solved.g.files);
    solved.g.backend.toneSink = &firstTone;
    EXPECT_EQ(solved.finish(), WinEnd::StillWaiting);
    ASSERT_TRUE(firstTone.moves.has_value());
    // One comparison covers both rounds: the new bytes must be there when the game can end
    // unwarned, and must not be there when it cannot.
    EXPECT_EQ(*firstTone.moves == Bytes({0x2A, 0x00, 0x20}), unwarned) << "stored before the celebration";
    // No key is pressed, so the win screen is never left. Without the early store both files
    // therefore still hold the old 999 and 59:59 at the end.
    const Bytes moves = unwarned ? Bytes{0x2A, 0x00, 0x20} : Bytes{0xE7, 0x03, 0x20};
    EXPECT_EQ(solved.g.files.bytes(kMovesRecordFileName), moves);
    EXPECT_EQ(solved.g.files.text(kSpeedRecordFileName), unwarned ? "03:07" : "59:59");
    EXPECT_EQ(solved.g.game.records.moves(), 999) << "the records shown change only when the screen is left";
  }
}

TEST_F(WinSequenceTest, AnEarlyStoreThatFailsIsQuietAndMadeAgainWhenTheWinScreenIsLeft) {
  g.backend.endsUnwarned = true;
  g.game.settings.noise = Switch::Off;
  g.console.setFailureHandler([this](FailureKind kind) { handleRunError(g.game, kind); });
  int writes = 0;
  g.files.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
    // The order of the two conditions matters: the counter moves only for writes, so reads, locks
    // and syncs do not use up the single failure. The first write, the early one, fails and those
    // after it succeed.
    if (operation != FileOperation::Write || ++writes > 1) return std::nullopt;
    return FileFault{FailureKind::DriveNotReady};
  });
  bool reported = false;
  g.backend.onPresent = [&](const TextScreen& screen) {
    reported = reported || rowText(screen, 0, 1, 26, 39) == "DISK NOT READY";
  };
  // A single Enter is enough, since no error message stands in the way. Had the early failure been
  // reported, that message would have needed a key too.
  g.backend.press(Key::Enter);
  EXPECT_EQ(finish(), WinEnd::NextPuzzle);
  EXPECT_FALSE(reported);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0x2A, 0x00, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "03:07");
  EXPECT_EQ(g.game.records.moves(), 42);
}

TEST_F(WinSequenceTest, OtherKeysOnTheWinScreenBeepAndChangeNothing) {
  g.game.settings.noise = Switch::Off;
  TextScreen message;
  bool captured = false;
  // The first screen presented is kept as the reference; the page after the five keys must equal
  // it.
  g.backend.onPresent = [&](const TextScreen& screen) {
    if (!captured) message = screen;
    captured = true;
  };
  g.backend.press(Key::F1).press(Key::F10).press(Key::Down).press(Key::plain('x')).press(Key::Space);
  EXPECT_EQ(finish(), WinEnd::StillWaiting);
  // Five of the six beeps answer the five keys, although noise is switched off.
  EXPECT_EQ(beepCount(g.backend.tones()), 1 + 5);
  EXPECT_EQ(pageText(g.screen(), 0), pageText(message, 0));
  EXPECT_TRUE(g.screen().cursorVisible());
  EXPECT_EQ(g.screen().cursorShape(), (CursorShape{2, 10}));
  EXPECT_EQ(g.screen().cursorRow(), 23);
  EXPECT_EQ(g.screen().cursorColumn(), 32);
  EXPECT_EQ(g.game.records.moves(), 999);
  EXPECT_EQ(g.files.bytes(kMovesRecordFileName), (Bytes{0xE7, 0x03, 0x20}));
  EXPECT_EQ(g.files.text(kSpeedRecordFileName), "59:59");
}

}  // namespace
}  // namespace zorvana::testing
