// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/indexed_db_file_store.h"

#include <limits>

#include "web/browser_calls.h"

namespace zorvana::web {
namespace {

// The answer of a storage call, or the failure that the game's error handler takes.
int checked(int result, const std::string& name) {
  // The -2 test must stand first: the test for any negative answer below would take it too and
  // report the vaguer reason.
  if (result == -2) throw FileFailure(FailureKind::Other, name, "the browser keeps no storage for this page");
  if (result < 0) throw FileFailure(FailureKind::Other, name, "the browser's storage refused the operation");
  return result;
}

// The browser calls take an int, and a plain cast of a larger size could turn negative. A span of
// 3,000,000,000 bytes goes out as 2,147,483,647, so a read may return fewer bytes than were asked
// for.
int clampedLength(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
}

}  // namespace

bool IndexedDbFileStore::available() {
  return zv_store_available() > 0;
}

// The reference points into the map's own node: opening other files leaves it good, and closing
// this one ends it. An id that is not open has no name to report, hence the "?".
IndexedDbFileStore::OpenFile& IndexedDbFileStore::openFile(FileId file) {
  const auto found = open_.find(file);
  if (found == open_.end()) throw FileFailure(FailureKind::Other, "?", "file not open");
  return found->second;
}

FileId IndexedDbFileStore::open(const std::string& name, FileAccess access) {
  // Only the failure matters here, the length is dropped: storage that refuses makes open throw
  // before an id is used up or an entry made.
  checked(zv_store_length(keyOf(name).c_str()), name);
  // Ids only count up and a closed one is not given out again, so a stale id fails in openFile
  // instead of reaching another file.
  const FileId id = nextId_++;
  open_[id] = OpenFile{.name = name, .access = access};
  return id;
}

std::int64_t IndexedDbFileStore::length(FileId file) {
  const std::string& name = openFile(file).name;
  return checked(zv_store_length(keyOf(name).c_str()), name);
}

std::size_t IndexedDbFileStore::readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) {
  const std::string& name = openFile(file).name;
  // The offset crosses to the browser as a double, which holds whole numbers exactly up to 2^53.
  const int got =
      zv_store_read(keyOf(name).c_str(), static_cast<double>(offset), out.data(), clampedLength(out.size()));
  return static_cast<std::size_t>(checked(got, name));
}

void IndexedDbFileStore::writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const OpenFile& open = openFile(file);
  if (open.access == FileAccess::ReadOnly)
    throw FileFailure(FailureKind::Other, open.name, "opened for reading only");
  checked(zv_store_write(keyOf(open.name).c_str(), static_cast<double>(offset), bytes.data(),
                         clampedLength(bytes.size())),
          open.name);
}

bool IndexedDbFileStore::writeAtIfHolds(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes,
                                        std::span<const std::uint8_t> expected) {
  const OpenFile& open = openFile(file);
  if (open.access == FileAccess::ReadOnly)
    throw FileFailure(FailureKind::Other, open.name, "opened for reading only");
  // Three outcomes: above zero returns true, zero passes through checked and returns false, and a
  // negative answer throws. The caller can so tell a write that did not take place from storage
  // that failed.
  return checked(
             zv_store_write_if(keyOf(open.name).c_str(), static_cast<double>(offset), bytes.data(),
                               clampedLength(bytes.size()), expected.data(), clampedLength(expected.size())),
             open.name) > 0;
}

void IndexedDbFileStore::sync(FileId file) {
  // A write's transaction has committed before the write returned: nothing is left to make durable.
  static_cast<void>(openFile(file));
}

void IndexedDbFileStore::close(FileId file) {
  // Closing an id that is not open does nothing, where the other methods throw for it.
  open_.erase(file);
}

}  // namespace zorvana::web
