// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A file of fixed-length records in the game's folder. Bytes the file does not
// hold read as 0; writing a record writes exactly that record's bytes in place,
// under the file's lock, and syncs them: the rest of the file and how it is set up
// (links, owner, permissions) stay as they are, and no other file is made, so a
// full disk or a folder the player may not write to is no obstacle.
// Every operation goes through the console's failure handling, so after a drive
// that was not ready it is performed again from its beginning.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace zorvana {

class RecordFile {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Told the record as the file holds it now; says whether the new one replaces it.
  using Replaces = std::function<bool(const Bytes& current)>;

  RecordFile() = default;
  // Opens (creating an empty file when it is missing).
  void open(Console& console, std::string name, int recordLength, FileAccess access = FileAccess::ReadWrite);
  [[nodiscard]] const std::string& name() const { return name_; }
  std::int64_t lengthInBytes();
  // Record n counts from 1.
  Bytes readRecord(std::int64_t n);
  void writeRecord(std::int64_t n, const Bytes& bytes);
  // Holding the file's lock, so that no other game in the folder writes meanwhile:
  // reads record n as it is now and writes `bytes` there only if `replaces` says so.
  // Returns whether it wrote.
  bool writeRecordIf(std::int64_t n, const Bytes& bytes, const Replaces& replaces);
  void close();

 private:
  [[nodiscard]] Bytes sized(const Bytes& bytes) const;
  Bytes readLocked(FileStore& store, std::int64_t offset, std::size_t& held);
  // False when the store found the record changed since `before` was read.
  bool writeLocked(FileStore& store, std::int64_t offset, const Bytes& record, const Bytes& before,
                   std::size_t held);

  Console* console_ = nullptr;
  std::string name_;
  int recordLength_ = 0;
  std::optional<FileId> file_;
};

}  // namespace zorvana
