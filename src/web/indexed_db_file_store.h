// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files of one series folder in the browser's storage (IndexedDB): each file
// one entry under "<folder>/<name>", each operation one transaction, so that a
// write is whole or not at all and a reload or a second tab finds it so. A record
// is written only in a transaction that first finds it as the game read it, so two
// tabs never come between each other's read and write: that holds on every page,
// secure or not, where the browser's Web Locks are given to secure pages only.
// The lock has then nothing left to keep out.
#include <map>
#include <string>

#include "console/file_store.h"

namespace zorvana::web {

class IndexedDbFileStore : public FileStore {
 public:
  explicit IndexedDbFileStore(std::string folder) : folder_(std::move(folder)) {}

  // Whether the browser gives the page its storage at all.
  static bool available();

  FileId open(const std::string& name, FileAccess access) override;
  std::int64_t length(FileId file) override;
  std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) override;
  void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  bool writeAtIfHolds(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes,
                      std::span<const std::uint8_t> expected) override;
  void sync(FileId file) override;
  void lock(FileId /*file*/) override {}
  void unlock(FileId /*file*/) override {}
  void close(FileId file) override;

 private:
  [[nodiscard]] std::string keyOf(const std::string& name) const { return folder_ + "/" + name; }
  struct OpenFile {
    std::string name;
    FileAccess access = FileAccess::ReadOnly;
  };
  [[nodiscard]] OpenFile& openFile(FileId file);

  std::string folder_;
  std::map<FileId, OpenFile> open_;
  FileId nextId_ = 1;
};

}  // namespace zorvana::web
