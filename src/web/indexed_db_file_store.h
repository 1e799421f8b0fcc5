#pragma once
// The files of one series folder in the browser's storage (IndexedDB): each file
// one entry under "<folder>/<name>", each operation one transaction, so that a
// write is whole or not at all and a reload or a second tab finds it so.
#include <map>
#include <string>

#include "console/file_store.h"

namespace zorvana::web {

class IndexedDbFileStore : public FileStore {
 public:
  explicit IndexedDbFileStore(std::string folder) : folder_(std::move(folder)) {}

  // Whether the browser gives the page its storage at all.
  static bool available();

  FileId open(const std::string& name) override;
  std::int64_t length(FileId file) override;
  std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) override;
  void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  void sync(FileId file) override;
  void close(FileId file) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;

 private:
  [[nodiscard]] std::string keyOf(const std::string& name) const { return folder_ + "/" + name; }
  [[nodiscard]] const std::string& nameOf(FileId file) const;

  std::string folder_;
  std::map<FileId, std::string> open_;
  FileId nextId_ = 1;
};

}  // namespace zorvana::web
