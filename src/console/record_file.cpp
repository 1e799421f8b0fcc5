#include "console/record_file.h"

#include <algorithm>

namespace zorvana {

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
  console_->guarded([&] {
    console_->files().writeAt(*file_, (n - 1) * recordLength_, record);
    console_->files().sync(*file_);
  });
}

void RecordFile::close() {
  if (!file_) return;
  console_->guarded([&] { console_->files().close(*file_); });
  file_.reset();
}

}  // namespace zorvana
