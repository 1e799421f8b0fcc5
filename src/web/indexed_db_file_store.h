#pragma once
// The files of one series folder in the browser's storage (IndexedDB): each file
// one entry under "<folder>/<name>", each operation one transaction, so that a
// write is whole or not at all and a reload or a second tab finds it so. The lock
// is the browser's Web Locks, shared by every tab of the page.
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
  void sync(FileId file) override;
  void lock(FileId file) override;
  void unlock(FileId file) override;
  void close(FileId file) override;

 private:
  [[nodiscard]] std::string keyOf(const std::string& name) const { return folder_ + "/" + name; }
  struct OpenFile {
    std::string name;
    FileAccess access = FileAccess::ReadOnly;
    bool locked = false;
  };
  [[nodiscard]] OpenFile& openFile(FileId file);

  std::string folder_;
  std::map<FileId, OpenFile> open_;
  FileId nextId_ = 1;
};

}  // namespace zorvana::web
