// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files of a page that the browser gives no storage: held in memory for as
// long as the page is open, so the game plays as usual and keeps nothing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/file_store.h"

namespace zorvana::web {

class SessionFileStore : public FileStore {
 public:
  void put(const std::string& name, std::vector<std::uint8_t> bytes) { files_[name] = std::move(bytes); }

  FileId open(const std::string& name, FileAccess access) override;
  std::int64_t length(FileId file) override;
  std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) override;
  void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  void sync(FileId /*file*/) override {}
  // One game alone in the page's memory: nothing to share a lock with.
  void lock(FileId /*file*/) override {}
  void unlock(FileId /*file*/) override {}
  void close(FileId file) override { open_.erase(file); }

 private:
  std::vector<std::uint8_t>& bytesOf(FileId file);

  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::map<FileId, std::string> open_;
  FileId nextId_ = 1;
};

}  // namespace zorvana::web
