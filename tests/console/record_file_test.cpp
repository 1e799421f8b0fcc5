// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/record_file.h"

#include <gtest/gtest.h>

#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana {
namespace {

using Bytes = MemoryFileStore::Bytes;

// Opens fixed-length record files through a Console and compares them with the bytes the memory
// store then holds. Records count from 1, so record n starts at byte (n - 1) times the length
// given to open(). Reads past the end are filled with zeros, writes leave the other bytes alone,
// and a conditional write is decided on the record as it stands at the time of writing.
struct RecordFileTest : ::testing::Test {
  HeadlessBackend backend;
  MemoryFileStore files;
  Console console{backend, files};
};

TEST_F(RecordFileTest, AMissingFileIsCreatedEmptyAndReadsAsZeros) {
  RecordFile file;
  file.open(console, "tk5vorn.spd", 5);
  EXPECT_TRUE(files.exists("tk5vorn.spd"));
  EXPECT_EQ(file.lengthInBytes(), 0);
  EXPECT_EQ(file.readRecord(1), Bytes(5, 0));
  file.close();
  EXPECT_EQ(files.openCount(), 0);
}

TEST_F(RecordFileTest, BytesTheFileDoesNotHoldReadAsZero) {
  files.put("p", std::string("ABCDEFGH"));
  RecordFile file;
  file.open(console, "p", 5);
  EXPECT_EQ(file.readRecord(1), (Bytes{'A', 'B', 'C', 'D', 'E'}));
  // Record 2 starts at byte 5 of an 8-byte file: three bytes are real and two are filled in.
  // Record 3 would start at byte 10, past the end, and is all zeros.
  EXPECT_EQ(file.readRecord(2), (Bytes{'F', 'G', 'H', 0, 0}));
  EXPECT_EQ(file.readRecord(3), Bytes(5, 0));
}

TEST_F(RecordFileTest, ARecordIsWrittenInPlaceAndTheBytesBeyondItStay) {
  files.put("tk5vorn.mov", Bytes{1, 2, 3, 4, 5, 6, 7});
  RecordFile file;
  file.open(console, "tk5vorn.mov", 3);
  file.writeRecord(1, Bytes{0xE7, 0x03, 0x20});
  EXPECT_EQ(files.bytes("tk5vorn.mov"), (Bytes{0xE7, 0x03, 0x20, 4, 5, 6, 7}));
  file.writeRecord(2, Bytes{9, 9, 9});
  // Record 2 covers bytes 3 to 5. The seventh byte belongs to no whole record and must outlive
  // both writes.
  EXPECT_EQ(files.bytes("tk5vorn.mov"), (Bytes{0xE7, 0x03, 0x20, 9, 9, 9, 7}));
}

TEST_F(RecordFileTest, WritingAnEmptyFileCreatesTheRecord) {
  RecordFile file;
  file.open(console, "tk5vorn.spd", 5);
  file.writeRecord(1, Bytes{'5', '9', ':', '5', '9'});
  EXPECT_EQ(files.text("tk5vorn.spd"), "59:59");
}

// A game that shares no lock with this one (a browser tab on a plain-http page)
// writes the record between this game's read and its write: the write is not made
// over it, and that record is judged in its turn.
TEST_F(RecordFileTest, ARecordWrittenBetweenTheReadAndTheWriteIsJudgedInItsTurn) {
  struct Case {
    Bytes between;
    bool written;
    Bytes kept;
  };
  // True means the stored record may be replaced by the new one, whose first byte is 20. The
  // record first stored starts with 0xE7, 231, so the write is attempted in both cases. The record
  // slipped in then decides: 15 is kept, while 30 is overwritten.
  const auto fewerMoves = [](const Bytes& stored) { return stored[0] > 20; };
  for (const Case& c : {Case{{15, 0, ' '}, false, {15, 0, ' '}}, Case{{30, 0, ' '}, true, {20, 0, ' '}}}) {
    MemoryFileStore store;
    Console game{backend, store};
    store.put("tk5vorn.mov", Bytes{0xE7, 0x03, ' '});
    bool otherWrote = false;
    store.setFaultHook([&](int, FileOperation operation, const std::string&) -> std::optional<FileFault> {
      if (operation == FileOperation::Write && !otherWrote) {
        // Set before the put so that the other game writes just once. Otherwise each new attempt
        // would meet another interruption.
        otherWrote = true;
        store.put("tk5vorn.mov", c.between);
      }
      return std::nullopt;
    });
    RecordFile file;
    file.open(game, "tk5vorn.mov", 3);
    EXPECT_EQ(file.writeRecordIf(1, Bytes{20, 0, ' '}, fewerMoves), c.written);
    EXPECT_EQ(store.bytes("tk5vorn.mov"), c.kept);
  }
}

}  // namespace
}  // namespace zorvana
