// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files of the game's folder, as the console model sees them. Every failure is
// thrown as a FileFailure classed DriveNotReady or Other.
#include <cstdint>
#include <span>
#include <string>

#include "console/console_failure.h"

namespace zorvana {

using FileId = int;

enum class FileAccess { ReadOnly, ReadWrite };

class FileStore {
 public:
  virtual ~FileStore() = default;
  // A missing file is created either way, empty (the system's store makes a record
  // file with the records that a first win beats); a file opened ReadOnly is never
  // written, so a file the player may only read can still be played.
  virtual FileId open(const std::string& name, FileAccess access) = 0;
  // Opens the file now, so that whatever is wrong with it is told before the game
  // takes the screen; the game's first open of it then takes this one. A store whose
  // files cannot be refused one by one has nothing to do ahead.
  virtual void openAhead(const std::string& /*name*/, FileAccess /*access*/) {}
  virtual std::int64_t length(FileId file) = 0;
  // Reads up to out.size() bytes at offset; returns how many the file holds there.
  virtual std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) = 0;
  // Writes the bytes in place at offset, nothing else: the rest of the file, its
  // links, owner and permissions stay as they are.
  virtual void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
  // Writes as writeAt, but only while the file still holds exactly `expected` at
  // offset (the bytes it held there when read: fewer where it ended), in one step
  // that no other game comes between; says whether it wrote. A store whose lock
  // keeps every other game out (held by the caller) has only to write; the
  // browser's, whose tabs share no lock everywhere, checks and writes in one
  // transaction.
  virtual bool writeAtIfHolds(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes,
                              std::span<const std::uint8_t> /*expected*/) {
    writeAt(file, offset, bytes);
    return true;
  }
  // Cuts the file back to `length` bytes, after a write that stopped part of the way
  // into bytes the file did not hold. A store whose writes are whole or nothing (the
  // browser's) has nothing to cut back.
  virtual void truncate(FileId /*file*/, std::int64_t /*length*/) {}
  // Makes what was written durable.
  virtual void sync(FileId file) = 0;
  // An exclusive lock on the whole file, held by one open file of one game at a time
  // among all the games that share the folder: waits while another holds it. The
  // lock is advisory (it binds only those who take it) and ends at unlock or close.
  virtual void lock(FileId file) = 0;
  virtual void unlock(FileId file) = 0;
  virtual void close(FileId file) = 0;
};

}  // namespace zorvana
