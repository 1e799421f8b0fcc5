#pragma once
// Files held in memory, for the tests: a test can put a file, read its bytes back
// and make any operation fail as a drive that is not ready or as any other failure.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/file_store.h"

namespace zorvana {

enum class FileOperation { Open, Length, Read, Write, Sync, Close, Rename, Remove };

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
  // Every operation so far, counted from 0, for choosing where a fault goes.
  [[nodiscard]] int operationCount() const { return operationCount_; }

  // Asked before every operation; a fault it returns makes that operation fail.
  using FaultHook =
      std::function<std::optional<FileFault>(int index, FileOperation, const std::string& name)>;
  void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

  FileId open(const std::string& name) override;
  std::int64_t length(FileId file) override;
  std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) override;
  void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  void sync(FileId file) override;
  void close(FileId file) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;

 private:
  std::optional<FileFault> faultFor(FileOperation operation, const std::string& name);
  const std::string& nameOf(FileId file) const;

  std::map<std::string, Bytes> files_;
  std::map<FileId, std::string> open_;
  FileId nextId_ = 1;
  int operationCount_ = 0;
  FaultHook faultHook_;
};

}  // namespace zorvana
