#include "console/record_file.h"

#include <algorithm>

namespace zorvana {
namespace {

std::vector<std::uint8_t> readWholeFile(FileStore& store, FileId file) {
  std::vector<std::uint8_t> whole(static_cast<std::size_t>(std::max<std::int64_t>(store.length(file), 0)));
  whole.resize(store.readAt(file, 0, whole));
  return whole;
}

// Puts the record at its place; a record beyond the end makes the gap zeros, as a
// write past the end of a file would.
void patchRecord(std::vector<std::uint8_t>& whole, std::int64_t offset,
                 const std::vector<std::uint8_t>& record) {
  const auto start = static_cast<std::size_t>(offset);
  if (whole.size() < start + record.size()) whole.resize(start + record.size(), 0);
  std::copy(record.begin(), record.end(), whole.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace

void RecordFile::open(Console& console, std::string name, int recordLength) {
  console_ = &console;
  name_ = std::move(name);
  recordLength_ = recordLength;
  file_ = console.guarded([&] { return console.files().open(name_); });
}

std::int64_t RecordFile::lengthInBytes() {
  return console_->guarded([&] { return console_->files().length(*file_); });
}

std::vector<std::uint8_t> RecordFile::readRecord(std::int64_t n) {
  return console_->guarded([&] {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordLength_), 0);
    const std::size_t got = console_->files().readAt(*file_, (n - 1) * recordLength_, bytes);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(got, bytes.size())), bytes.end(), 0);
    return bytes;
  });
}

void RecordFile::writeRecord(std::int64_t n, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> record(static_cast<std::size_t>(recordLength_), 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  // The whole file goes to a file beside it, which then takes its place in one
  // step: a write cut short, or a failure that ends the game, leaves either the old
  // file or the new one, never a mixture. A drive that was not ready repeats it all.
  console_->guarded([&] {
    FileStore& store = console_->files();
    if (!file_) file_ = store.open(name_);  // an earlier try stopped after the rename
    std::vector<std::uint8_t> whole = readWholeFile(store, *file_);
    patchRecord(whole, (n - 1) * recordLength_, record);
    writeReplacement(store, whole);
    store.rename(replacementName(), name_);
    // The old handle still reads the file that was replaced: change to the new one.
    // A failed close gives the handle up all the same.
    const FileId replaced = *file_;
    file_.reset();
    store.close(replaced);
    file_ = store.open(name_);
  });
}

std::string RecordFile::replacementName() const {
  return name_ + ".new";
}

void RecordFile::writeReplacement(FileStore& store, const std::vector<std::uint8_t>& whole) {
  store.remove(replacementName());  // what an earlier try left holds nothing of value
  const FileId replacement = store.open(replacementName());
  try {
    store.writeAt(replacement, 0, whole);
    store.sync(replacement);
    store.close(replacement);
  } catch (const ConsoleFailure&) {
    // No handle may outlive a failed try: the next one opens its own.
    try {
      store.close(replacement);
    } catch (const ConsoleFailure&) {
      // Already failing, or already given up by the failed close itself.
    }
    throw;
  }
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
