// SPDX-License-Identifier: GPL-2.0-or-later
// A whole session of play in which one file operation fails, each operation in
// turn: as a drive that is not ready, as any other failure and, for writes, as a
// write cut short. Whatever fails, the record files hold a version the session
// really wrote, and a drive that was ready again after Enter loses nothing.
#include <gtest/gtest.h>

#include <iostream>

#include "console/keys.h"
#include "support/lazy_script.h"
#include "support/screen_text.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

using Bytes = MemoryFileStore::Bytes;

struct Injected {
  int at = -1;  // the operation that fails, counted from the first of the session
  FileFault fault;
};

struct Session {
  std::optional<int> exitStatus;
  bool failedAtStart = false;  // before the game's error handler is in force
  int diskPrompts = 0;
  Bytes speed;
  Bytes moves;
  int filesInFolder = 0;  // no file is ever made beside the three
  int locksHeld = 0;
  int openFiles = 0;
  int operations = 0;
  std::vector<FileOperation> kinds;
  Bytes speedBeforeFault;  // the files as they were when the failing operation began
  Bytes movesBeforeFault;
  Bytes speedHeld;  // the records the game holds (and shows) at the end, with the bytes behind them
  Bytes movesHeld;
};

const std::string kSpeedTail = " kept";
const std::string kMovesTail = "kept";

bool diskPromptShown(const TextScreen& s) {
  return rowText(s, s.writtenPage(), 1, 26, 39) == "DISK NOT READY" && s.cursorVisible();
}

// Start, reset the records with F10, win, play again, win, leave with Esc.
Session playSession(const Injected& injected) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}, {"PERRO", "dog"}});
  g.files.put(kSpeedRecordFileName, "10:00" + kSpeedTail);
  g.files.put(kMovesRecordFileName, std::string{0x2C, 0x01, 0x20} + kMovesTail);
  Session session;
  g.files.setFaultHook([&](int index, FileOperation op, const std::string&) -> std::optional<FileFault> {
    session.kinds.push_back(op);
    if (index != injected.at) return std::nullopt;
    session.speedBeforeFault = g.files.bytes(kSpeedRecordFileName);
    session.movesBeforeFault = g.files.bytes(kMovesRecordFileName);
    return injected.fault;
  });
  LazyScript script;
  script.pressKey(Key::Esc, 0.5);
  script.pressKey(Key::F7, 0.5);
  script.pressKey(Key::Down, 0.4);
  script.pressKey(Key::F10, 0.4);
  script.solve(0.3);
  script.pressKey(Key::Enter, 2.0);
  script.pressKey(Key::F7, 0.5);
  script.solve(0.3);
  script.pressKey(Key::Esc, 2.0);
  g.backend.onPresent = [&](const TextScreen& s) {
    // The player answers the disk prompt at once, before anything else.
    if (g.backend.scriptDone() && diskPromptShown(s)) {
      ++session.diskPrompts;
      g.backend.press(Key::Enter, 1.0);
      return;
    }
    script.feed(g);
  };
  try {
    g.run();
  } catch (const FileFailure&) {
    session.failedAtStart = true;
  }
  g.files.setFaultHook(nullptr);
  session.exitStatus = g.exitStatus;
  session.speed = g.files.bytes(kSpeedRecordFileName);
  session.moves = g.files.bytes(kMovesRecordFileName);
  const auto held = [](const std::string& field, const std::string& tail) {
    const std::string bytes = field + tail;
    return Bytes(bytes.begin(), bytes.end());
  };
  session.speedHeld = held(g.game.records.speedField(), kSpeedTail);
  session.movesHeld = held(g.game.records.movesField(), kMovesTail);
  session.filesInFolder = g.files.fileCount();
  session.locksHeld = g.files.lockCount();
  session.openFiles = g.files.openCount();
  session.operations = g.files.operationCount();
  return session;
}

TEST(SessionFaults, WithoutAFaultTheFilesHoldTheRecordsShownAndKeepTheBytesBehind) {
  const Session clean = playSession({});
  ASSERT_EQ(clean.exitStatus, 0);
  EXPECT_EQ(clean.diskPrompts, 0);
  EXPECT_EQ(clean.speed, clean.speedHeld);
  EXPECT_EQ(clean.moves, clean.movesHeld);
  EXPECT_NE(std::string(clean.speed.begin(), clean.speed.begin() + 5), "10:00") << "the first win beat 59:59";
  EXPECT_EQ(clean.filesInFolder, 3);
  EXPECT_EQ(clean.locksHeld, 0);
  EXPECT_EQ(clean.openFiles, 0);
}

TEST(SessionFaults, EveryOperationFailingInTurnLosesNoRecordAndLeavesNoMixture) {
  const Session clean = playSession({});
  ASSERT_EQ(clean.exitStatus, 0);
  std::vector<Injected> cases;
  for (int at = 0; at < static_cast<int>(clean.kinds.size()); ++at) {
    cases.push_back({at, FileFault{FailureKind::DriveNotReady}});
    cases.push_back({at, FileFault{FailureKind::Other}});
    if (clean.kinds[static_cast<std::size_t>(at)] == FileOperation::Write) {
      for (std::size_t cut : {0U, 1U, 4U}) {
        cases.push_back({at, FileFault{FailureKind::DriveNotReady, cut}});
        cases.push_back({at, FileFault{FailureKind::Other, cut}});
      }
    }
  }
  for (const Injected& injected : cases) {
    const bool notReady = injected.fault.kind == FailureKind::DriveNotReady;
    SCOPED_TRACE("operation " + std::to_string(injected.at) + (notReady ? ", not ready" : ", other") +
                 ", written " + std::to_string(injected.fault.bytesWritten));
    const Session s = playSession(injected);
    EXPECT_EQ(s.openFiles, 0);
    EXPECT_EQ(s.filesInFolder, 3);
    EXPECT_EQ(s.locksHeld, 0);
    if (s.failedAtStart) {
      // Before the error handler is in force nothing has been written yet.
      EXPECT_EQ(s.speed, s.speedBeforeFault);
      EXPECT_EQ(s.moves, s.movesBeforeFault);
      continue;
    }
    if (notReady) {
      EXPECT_EQ(s.diskPrompts, 1);
      EXPECT_EQ(s.exitStatus, 0) << "after Enter the session went on to its end";
      EXPECT_EQ(s.speed, s.speedHeld) << "the speed record file holds the record shown";
      EXPECT_EQ(s.moves, s.movesHeld) << "the moves record file holds the record shown";
    } else {
      EXPECT_EQ(s.exitStatus, 1) << "UNDEFINED ERROR ends the program";
      EXPECT_TRUE(s.speed == s.speedHeld || s.speed == s.speedBeforeFault) << "speed record file mixed";
      EXPECT_TRUE(s.moves == s.movesHeld || s.moves == s.movesBeforeFault) << "moves record file mixed";
    }
  }
  std::cout << "session faults injected: " << cases.size() << " over " << clean.kinds.size()
            << " file operations\n";
}

}  // namespace
}  // namespace zorvana::testing
