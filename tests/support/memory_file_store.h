// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Files held in memory, for the tests: a test can put a file, read its bytes back
// and make any operation fail as a drive that is not ready or as any other failure.
// Several games may share one store, as games share a folder; a lock that another
// handle holds cannot be waited for in one thread, so taking it fails.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/file_store.h"

namespace zorvana {

enum class FileOperation { Open, Length, Read, Write, Truncate, Sync, Lock, Unlock, Close };

struct FileFault {
  FailureKind kind = FailureKind::Other;
  // For a write: how many of its bytes reach the file before it fails (a write cut short).
  std::size_t bytesWritten = 0;
};

class MemoryFileStore : public FileStore {
 public:
  using Bytes = std::vector<std::uint8_t>;

  void put(const std::string& name, Bytes bytes) { files_[name] = std::move(bytes); }
  void put(const std::string& name, const std::string& bytes) {
    put(name, Bytes(bytes.begin(), bytes.end()));
  }
  [[nodiscard]] bool exists(const std::string& name) const { return files_.count(name) != 0; }
  [[nodiscard]] const Bytes& bytes(const std::string& name) const { return files_.at(name); }
  // Every file of the folder by name.
  [[nodiscard]] const std::map<std::string, Bytes>& contents() const { return files_; }
  [[nodiscard]] std::string text(const std::string& name) const;
  [[nodiscard]] int openCount() const { return static_cast<int>(open_.size()); }
  [[nodiscard]] int fileCount() const { return static_cast<int>(files_.size()); }
  [[nodiscard]] int lockCount() const { return static_cast<int>(lockedBy_.size()); }
  [[nodiscard]] bool openedReadOnly(const std::string& name) const;
  // Every operation so far, counted from 0, for choosing where a fault goes.
  [[nodiscard]] int operationCount() const { return operationCount_; }

  // Asked before every operation; a fault it returns makes that operation fail.
  using FaultHook =
      std::function<std::optional<FileFault>(int index, FileOperation, const std::string& name)>;
  void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

  FileId open(const std::string& name, FileAccess access) override;
  std::int64_t length(FileId file) override;
  std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) override;
  void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  // Checks as the browser's store does, when the write is made: a fault hook run for
  // the write may stand for another game's write that no lock kept out.
  bool writeAtIfHolds(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes,
                      std::span<const std::uint8_t> expected) override;
  void truncate(FileId file, std::int64_t length) override;
  void sync(FileId file) override;
  void lock(FileId file) override;
  void unlock(FileId file) override;
  void close(FileId file) override;

 private:
  std::optional<FileFault> faultFor(FileOperation operation, const std::string& name);
  struct OpenFile {
    std::string name;
    FileAccess access = FileAccess::ReadWrite;
  };
  const OpenFile& find(FileId file) const;
  void writeBytes(const OpenFile& file, std::int64_t offset, std::span<const std::uint8_t> bytes,
                  const std::optional<FileFault>& fault);

  std::map<std::string, Bytes> files_;
  std::map<FileId, OpenFile> open_;
  std::map<std::string, FileId> lockedBy_;
  FileId nextId_ = 1;
  int operationCount_ = 0;
  FaultHook faultHook_;
};

}  // namespace zorvana
