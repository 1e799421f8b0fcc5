// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/record_file.h"

#include <algorithm>

namespace zorvana {
namespace {

// Gives the lock up after a failed try; should that fail too, the lock ends with
// the file's handle, which the ending game closes.
void unlockQuietly(FileStore& store, FileId file) {
  try {
    store.unlock(file);
  } catch (const ConsoleFailure&) {
    // Already failing: the first failure is the one to report.
  }
}

}  // namespace

void RecordFile::open(Console& console, std::string name, int recordLength, FileAccess access) {
  console_ = &console;
  name_ = std::move(name);
  recordLength_ = recordLength;
  file_ = console.guarded([&] { return console.files().open(name_, access); });
}

std::int64_t RecordFile::lengthInBytes() {
  return console_->guarded([&] { return console_->files().length(*file_); });
}

RecordFile::Bytes RecordFile::readRecord(std::int64_t n) {
  return console_->guarded([&] {
    std::size_t held = 0;
    return readLocked(console_->files(), (n - 1) * recordLength_, held);
  });
}

RecordFile::Bytes RecordFile::sized(const Bytes& bytes) const {
  Bytes record(static_cast<std::size_t>(recordLength_), 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  return record;
}

RecordFile::Bytes RecordFile::readLocked(FileStore& store, std::int64_t offset, std::size_t& held) {
  Bytes bytes(static_cast<std::size_t>(recordLength_), 0);
  held = std::min(store.readAt(*file_, offset, bytes), bytes.size());
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(held), bytes.end(), 0);
  return bytes;
}

void RecordFile::writeRecord(std::int64_t n, const Bytes& bytes) {
  writeRecordIf(n, bytes, [](const Bytes&) { return true; });
}

bool RecordFile::writeRecordIf(std::int64_t n, const Bytes& bytes, const Replaces& replaces) {
  const Bytes record = sized(bytes);
  const std::int64_t offset = (n - 1) * recordLength_;
  // A drive that was not ready repeats it all, from the lock on: the record is read
  // again, since another game may have written it meanwhile.
  return console_->guarded([&] {
    FileStore& store = console_->files();
    store.lock(*file_);
    bool written = false;
    try {
      // Where the store finds that another game wrote between the read and the
      // write, that game's record is read and judged in its turn.
      for (;;) {
        std::size_t held = 0;
        const Bytes before = readLocked(store, offset, held);
        if (!replaces(before)) break;
        written = writeLocked(store, offset, record, before, held);
        if (written) break;
      }
    } catch (const ConsoleFailure&) {
      unlockQuietly(store, *file_);
      throw;
    }
    // Reported like any failure: a lock kept would hold every other game up.
    store.unlock(*file_);
    return written;
  });
}

bool RecordFile::writeLocked(FileStore& store, std::int64_t offset, const Bytes& record, const Bytes& before,
                             std::size_t held) {
  try {
    // One positioned write of a few bytes at the start of a block: the system
    // makes it whole or not at all.
    if (!store.writeAtIfHolds(*file_, offset, record, {before.data(), held})) return false;
  } catch (const ConsoleFailure&) {
    // Should a write ever stop part of the way, the bytes the file held go back,
    // and a file that was shorter than the record is cut back to where it ended
    // (there, when it held part of the record or the record starts the file), so
    // that it holds the old record or the new one, never a mixture.
    try {
      if (held > 0) store.writeAt(*file_, offset, {before.data(), held});
      if (held < record.size() && (held > 0 || offset == 0)) {
        store.truncate(*file_, offset + static_cast<std::int64_t>(held));
      }
    } catch (const ConsoleFailure&) {
      // Already failing: the first failure is the one to report.
    }
    throw;
  }
  store.sync(*file_);
  return true;
}

void RecordFile::close() {
  if (!file_) return;
  // A close that fails gives the handle up all the same: after Enter there is
  // nothing left to close.
  console_->guarded([&] {
    if (!file_) return;
    const FileId closing = *file_;
    file_.reset();
    console_->files().close(closing);
  });
}

}  // namespace zorvana
