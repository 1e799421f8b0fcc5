// SPDX-License-Identifier: GPL-2.0-or-later
// A record write that fails at any step, as a drive that is not ready, as any
// other failure or as a write cut short, leaves the old file or the new one, makes
// no other file and keeps no lock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/record_file.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana {
namespace {

using Bytes = MemoryFileStore::Bytes;

// What ends the game in place of the error handler's own ending.
struct GameEnded {};

const std::string kName = "tk5vorn.mov";
const Bytes kOldFile{0x2A, 0x00, 0x20, 'k', 'e', 'p', 't'};
const Bytes kNewRecord{0xE7, 0x03, 0x20};
const Bytes kNewFile{0xE7, 0x03, 0x20, 'k', 'e', 'p', 't'};

// A file as it was before the write, and as the write leaves it.
struct FileCase {
  const char* name;
  Bytes oldFile;
  Bytes newFile;
};
const FileCase kFileCases[] = {
    {"a file with bytes behind the record", kOldFile, kNewFile},
    {"a file shorter than the record", {0x2A, 0x00}, kNewRecord},
    {"an empty file", {}, kNewRecord},
};

struct Outcome {
  Bytes file;
  bool ended = false;
  int retries = 0;
  int openFiles = 0;
  int filesInFolder = 0;
  int locksHeld = 0;
};

// Writes record 1 once with the given fault at operation `faultAt` (counted from
// the start of the write), then closes the file as the game does when it ends.
Outcome writeWithFault(int faultAt, std::optional<FileFault> fault, const Bytes& oldFile = kOldFile) {
  HeadlessBackend backend;
  MemoryFileStore files;
  files.put(kName, oldFile);
  Console console{backend, files};
  Outcome outcome;
  console.setFailureHandler([&](FailureKind kind) {
    if (kind == FailureKind::Other) throw GameEnded{};
    ++outcome.retries;
  });
  RecordFile file;
  file.open(console, kName, 3);
  const int first = files.operationCount();
  files.setFaultHook([&](int index, FileOperation, const std::string&) -> std::optional<FileFault> {
    return index == first + faultAt ? fault : std::nullopt;
  });
  try {
    file.writeRecord(1, kNewRecord);
    EXPECT_EQ(file.readRecord(1), kNewRecord) << "the handle reads the file as it now is";
  } catch (const GameEnded&) {
    outcome.ended = true;
  }
  files.setFaultHook(nullptr);
  console.setFailureHandler(nullptr);
  file.close();
  outcome.file = files.bytes(kName);
  outcome.openFiles = files.openCount();
  outcome.filesInFolder = files.fileCount();
  outcome.locksHeld = files.lockCount();
  return outcome;
}

int operationsOfOneWrite() {
  HeadlessBackend backend;
  MemoryFileStore files;
  files.put(kName, kOldFile);
  Console console{backend, files};
  RecordFile file;
  file.open(console, kName, 3);
  const int first = files.operationCount();
  file.writeRecord(1, kNewRecord);
  return files.operationCount() - first;
}

TEST(RecordWriteFaults, WithoutAFaultOnlyTheRecordChangesAndNothingIsLeftBeside) {
  const Outcome outcome = writeWithFault(-1, std::nullopt);
  EXPECT_EQ(outcome.file, kNewFile);
  EXPECT_EQ(outcome.filesInFolder, 1);
  EXPECT_EQ(outcome.locksHeld, 0);
  EXPECT_EQ(outcome.openFiles, 0);
}

TEST(RecordWriteFaults, EveryStepFailingInTurnLeavesTheOldFileOrTheNewOne) {
  const int steps = operationsOfOneWrite();
  ASSERT_EQ(steps, 5) << "lock, read, write, sync, unlock";
  std::vector<std::pair<std::string, FileFault>> faults = {
      {"drive not ready", FileFault{FailureKind::DriveNotReady}},
      {"other failure", FileFault{FailureKind::Other}},
  };
  for (std::size_t cut = 0; cut < kNewFile.size(); ++cut) {
    faults.push_back(
        {"not ready after " + std::to_string(cut) + " bytes", FileFault{FailureKind::DriveNotReady, cut}});
    faults.push_back({"failing after " + std::to_string(cut) + " bytes", FileFault{FailureKind::Other, cut}});
  }
  for (const FileCase& file : kFileCases) {
    for (int step = 0; step < steps; ++step) {
      for (const auto& [what, fault] : faults) {
        SCOPED_TRACE(std::string(file.name) + ", step " + std::to_string(step) + ", " + what);
        const Outcome outcome = writeWithFault(step, fault, file.oldFile);
        EXPECT_TRUE(outcome.file == file.oldFile || outcome.file == file.newFile);
        EXPECT_EQ(outcome.openFiles, 0) << "no handle left open";
        EXPECT_EQ(outcome.filesInFolder, 1);
        EXPECT_EQ(outcome.locksHeld, 0);
        if (fault.kind == FailureKind::DriveNotReady) {
          EXPECT_FALSE(outcome.ended);
          EXPECT_EQ(outcome.retries, 1);
          EXPECT_EQ(outcome.file, file.newFile) << "after Enter the write is made whole";
        } else {
          EXPECT_TRUE(outcome.ended);
        }
      }
    }
  }
}

// Another game may write the record between this game's read and its write:
// the file is read again under the lock, on every try.
TEST(RecordWriteFaults, TheConditionSeesTheRecordAsItIsUnderTheLockOnEveryTry) {
  HeadlessBackend backend;
  MemoryFileStore files;
  files.put(kName, kOldFile);
  Console console{backend, files};
  int prompts = 0;
  console.setFailureHandler([&](FailureKind) {
    ++prompts;
    files.put(kName, Bytes{0x05, 0x00, 0x20, 'k'});  // written by the other game meanwhile
  });
  RecordFile file;
  file.open(console, kName, 3);
  bool failedOnce = false;
  files.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
    if (operation != FileOperation::Write || failedOnce) return std::nullopt;
    failedOnce = true;
    return FileFault{FailureKind::DriveNotReady};
  });
  std::vector<Bytes> seen;
  const bool written = file.writeRecordIf(1, Bytes{0x07, 0x00, 0x20}, [&](const Bytes& current) {
    seen.push_back(current);
    return current[0] > 0x07;
  });
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(seen, (std::vector<Bytes>{{0x2A, 0x00, 0x20}, {0x05, 0x00, 0x20}}));
  EXPECT_FALSE(written);
  EXPECT_EQ(files.bytes(kName), (Bytes{0x05, 0x00, 0x20, 'k'}));
  EXPECT_EQ(files.lockCount(), 0);
}

}  // namespace
}  // namespace zorvana
