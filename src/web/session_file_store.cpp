// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/session_file_store.h"

#include <algorithm>

namespace zorvana::web {

std::vector<std::uint8_t>& SessionFileStore::bytesOf(FileId file) {
  const auto found = open_.find(file);
  if (found == open_.end()) throw FileFailure(FailureKind::Other, "?", "file not open");
  // The bytes belong to the name, not to the id: a file opened twice shows each write through both
  // ids.
  return files_[found->second];
}

FileId SessionFileStore::open(const std::string& name, FileAccess /*access*/) {
  // Keeps the bytes of a file put or written before; a new name starts as an empty file, whatever
  // the access asked for.
  files_.try_emplace(name);
  const FileId id = nextId_++;
  open_[id] = name;
  return id;
}

std::int64_t SessionFileStore::length(FileId file) {
  return static_cast<std::int64_t>(bytesOf(file).size());
}

std::size_t SessionFileStore::readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) {
  const std::vector<std::uint8_t>& data = bytesOf(file);
  // This must come before the subtraction, which would wrap for an offset past the end. With 10
  // bytes, a read of 4 at offset 8 returns 2.
  if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return 0;
  const std::size_t count = std::min(out.size(), data.size() - static_cast<std::size_t>(offset));
  std::copy_n(data.begin() + offset, count, out.begin());
  return count;
}

void SessionFileStore::writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t>& data = bytesOf(file);
  if (offset < 0) throw FileFailure(FailureKind::Other, open_[file], "negative offset");
  const std::size_t end = static_cast<std::size_t>(offset) + bytes.size();
  // The file only grows here, with zeros in any gap: 4 bytes written at offset 12 of a 10-byte
  // file make it 16 long, with bytes 10 and 11 zero.
  if (data.size() < end) data.resize(end, 0);
  std::copy(bytes.begin(), bytes.end(), data.begin() + offset);
}

}  // namespace zorvana::web
