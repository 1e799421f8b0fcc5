// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "console/keys.h"
#include "game/game_flow.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

// Fails the first read of the puzzle file (the puzzle's record) with the given kind.
void failFirstPuzzleRead(ScriptedGame& g, FailureKind kind, int* reads) {
  // The hook copies the pointer, not the count, so the caller's integer must outlive the run.
  // Returning nullopt lets an operation go ahead; only reads of the puzzle file are counted or
  // failed.
  g.files.setFaultHook([=](int, FileOperation op, const std::string& name) -> std::optional<FileFault> {
    if (op != FileOperation::Read || name != kPuzzleFileName) return std::nullopt;
    // The count goes up whether or not the read fails: the first read sees 0 and fails, the second
    // sees 1 and passes. A final count of 2 therefore means the read was tried again.
    if ((*reads)++ == 0) return FileFault{kind};
    return std::nullopt;
  });
}

int beepCount(const HeadlessBackend& backend) {
  return static_cast<int>(
      std::count_if(backend.tones().begin(), backend.tones().end(), [](const Tone& t) { return t.isBeep; }));
}

// The first Esc leaves the title, which asks for that key. The next three keys, x, Esc and F7,
// meet the drive prompt, and without an Enter the script runs out there.
TEST(ErrorHandler, ADriveNotReadyAsksForEnterAndBeepsAtEveryOtherKey) {
  ScriptedGame g;
  int reads = 0;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  failFirstPuzzleRead(g, FailureKind::DriveNotReady, &reads);
  g.backend.press(Key::Esc).press(Key::plain('x')).press(Key::Esc).press(Key::F7);
  g.run();
  ASSERT_TRUE(g.scriptEnded) << "still waiting for Enter";
  const TextScreen& s = g.screen();
  EXPECT_EQ(rowText(s, 0, 1, 26, 39), "DISK NOT READY");
  EXPECT_EQ(rowText(s, 0, 2, 30, 36), "CORRECT");
  EXPECT_EQ(rowText(s, 0, 3, 30, 37), "and type");
  EXPECT_EQ(rowText(s, 0, 4, 29, 38), "RETURN key");
  EXPECT_TRUE(s.cursorVisible());
  EXPECT_EQ(beepCount(g.backend), 3);
  const auto& tones = g.backend.tones();
  // The alarm is looked for by its pitch, since the beeps are in the same list; the check against
  // end() must come before the iterator is read.
  const auto alarm =
      std::find_if(tones.begin(), tones.end(), [](const Tone& t) { return t.frequency_hz == 1500; });
  ASSERT_NE(alarm, tones.end());
  EXPECT_DOUBLE_EQ(alarm->duration_s, 15 * kTickSeconds);
  EXPECT_EQ(reads, 1);
}

TEST(ErrorHandler, EnterBlanksTheMessageAndTheOperationIsPerformedAgain) {
  ScriptedGame g;
  int reads = 0;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  failFirstPuzzleRead(g, FailureKind::DriveNotReady, &reads);
  g.backend.press(Key::Esc).press(Key::Enter);
  g.run();
  ASSERT_TRUE(g.scriptEnded) << "at the start prompt";
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(g.answer(), "HOLAS");
  const TextScreen& s = g.screen();
  // Columns 26 to 39 are the 14 that held DISK NOT READY; columns 29 to 38 of the next three rows
  // cover the widest line, RETURN key, and the two shorter ones inside it.
  EXPECT_EQ(rowText(s, 0, 1, 26, 39), std::string(14, ' '));
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(rowText(s, 0, row, 29, 38), std::string(10, ' ')) << row;
  EXPECT_FALSE(s.cursorVisible());
  EXPECT_EQ(rowText(s, 0, 16, 11, 30), " Type <F7> to start ");
  // The message gone is said, as its coming was.
  const auto& told = g.backend.announcements();
  const auto asked =
      std::find(told.begin(), told.end(), "disk not ready: correct it and type the Return key");
  ASSERT_NE(asked, told.end());
  // The reply is looked for directly after the request, so there must be an element there before
  // it is read.
  ASSERT_NE(asked + 1, told.end());
  EXPECT_EQ(*(asked + 1), "trying the disk again");
}

TEST(ErrorHandler, KeysTypedTogetherAtTheDrivePromptAreTakenOneByOne) {
  ScriptedGame g;
  int reads = 0;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  failFirstPuzzleRead(g, FailureKind::DriveNotReady, &reads);
  // Nothing typed ahead is thrown away: the Enter behind the two wrong keys still counts.
  g.backend.press(Key::Esc).typeAhead({Key::plain('x'), Key::F7, Key::Enter});
  g.run();
  ASSERT_TRUE(g.scriptEnded);
  // The x and F7 beep, then the Enter that arrived with them starts the second read.
  EXPECT_EQ(beepCount(g.backend), 2);
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(rowText(g.screen(), 0, 16, 11, 30), " Type <F7> to start ");
}

TEST(ErrorHandler, AnyOtherFailureShowsUndefinedErrorAndEndsTheProgram) {
  ScriptedGame g;
  int reads = 0;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  failFirstPuzzleRead(g, FailureKind::Other, &reads);
  std::vector<std::string> firstRows;
  // The message is gone from the page by the time the run ends, so row 1 is kept at each present
  // and searched afterwards.
  g.backend.onPresent = [&](const TextScreen& s) { firstRows.push_back(rowText(s, 0, 1, 1, 36)); };
  g.backend.press(Key::Esc);
  g.run();
  ASSERT_TRUE(g.ended());
  EXPECT_EQ(*g.exitStatus, 1);
  EXPECT_NE(std::find(firstRows.begin(), firstRows.end(), "UNDEFINED ERROR, terminating program"),
            firstRows.end());
  EXPECT_EQ(rowText(g.screen(), 0, 1), std::string(40, ' ')) << "the page is cleared";
  EXPECT_EQ(beepCount(g.backend), 1);
  EXPECT_EQ(g.files.openCount(), 0) << "every file closed";
}

// The kind of failure that brings up the Enter prompt for the puzzle file leaves run() as an
// exception here, because the moves record is opened before the handler is there to catch it.
TEST(ErrorHandler, AFailureBeforeTheHandlerIsInForceIsThrownOutWithTheFileAndReason) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}});
  g.files.setFaultHook([](int, FileOperation op, const std::string& name) -> std::optional<FileFault> {
    if (op == FileOperation::Open && name == kMovesRecordFileName)
      return FileFault{FailureKind::DriveNotReady};
    return std::nullopt;
  });
  try {
    g.run();
    // Without this line a run that threw nothing would pass the test.
    FAIL() << "expected the start-up to fail";
  } catch (const FileFailure& failure) {
    EXPECT_EQ(failure.fileName(), kMovesRecordFileName);
    EXPECT_FALSE(failure.reason().empty());
  }
  EXPECT_EQ(g.files.openCount(), 0);
}

}  // namespace
}  // namespace zorvana::testing

namespace zorvana::testing {
namespace {

// A screen that stops working once play has begun, as a display that is gone would.
class FailingDisplay : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  bool failing = false;
  void present(const TextScreen& screen, const ShownFrame& frame) override {
    HeadlessBackend::present(screen, frame);
    if (failing) {
      // Cleared before the throw, so one present fails and the next ones get through; otherwise
      // showing the error message would throw too.
      failing = false;
      throw ConsoleFailure("display gone");
    }
  }
};

TEST(ErrorHandler, AConsoleFailureDuringPlayEndsTheGameWithUndefinedError) {
  FailingDisplay display;
  MemoryFileStore files;
  Console console{display, files};
  Game game{console};
  files.put(kPuzzleFileName, puzzleRecord("HOLAS", "hello"));
  std::vector<std::string> firstRows;
  display.press(Key::Esc).press(Key::F7);
  display.wait(1.0);
  int waits = 0;
  display.onPresent = [&](const TextScreen& s) {
    firstRows.push_back(rowText(s, 0, 1, 1, 36));
    // Only presents of a 40-column page whose clock reads under a minute are counted; the third of
    // them arms the failure, so play is under way by then.
    if (s.width() == 40 && shownClock(s).starts_with("00:") && ++waits == 3) display.failing = true;
  };
  EXPECT_EQ(runGame(game), 1);
  EXPECT_NE(std::find(firstRows.begin(), firstRows.end(), "UNDEFINED ERROR, terminating program"),
            firstRows.end());
  EXPECT_EQ(files.openCount(), 0);
}

}  // namespace
}  // namespace zorvana::testing
