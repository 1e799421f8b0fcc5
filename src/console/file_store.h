#pragma once
// The files of the game's folder, as the console model sees them. Every failure is
// thrown as a FileFailure classed DriveNotReady or Other.
#include <cstdint>
#include <span>
#include <string>

#include "console/console_failure.h"

namespace zorvana {

using FileId = int;

class FileStore {
 public:
  virtual ~FileStore() = default;
  // Opens for reading and writing; a missing file is created empty.
  virtual FileId open(const std::string& name) = 0;
  virtual std::int64_t length(FileId file) = 0;
  // Reads up to out.size() bytes at offset; returns how many the file holds there.
  virtual std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) = 0;
  virtual void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
  // Makes what was written durable.
  virtual void sync(FileId file) = 0;
  virtual void close(FileId file) = 0;
  // Replaces `to` with `from` in one step (for writing a file whole without a moment of mixture).
  virtual void rename(const std::string& from, const std::string& to) = 0;
  virtual void remove(const std::string& name) = 0;
};

}  // namespace zorvana
