#pragma once
// A file of fixed-length records in the game's folder. Bytes the file does not
// hold read as 0; writing a record changes only that record's bytes, and the file
// is replaced whole so that it never holds a mixture of old and new bytes.
// Every operation goes through the console's failure handling, so after a drive
// that was not ready it is performed again from its beginning.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace zorvana {

class RecordFile {
 public:
  RecordFile() = default;
  // Opens (creating an empty file when it is missing).
  void open(Console& console, std::string name, int recordLength);
  [[nodiscard]] const std::string& name() const { return name_; }
  std::int64_t lengthInBytes();
  // Record n counts from 1.
  std::vector<std::uint8_t> readRecord(std::int64_t n);
  void writeRecord(std::int64_t n, const std::vector<std::uint8_t>& bytes);
  void close();

 private:
  [[nodiscard]] std::string replacementName() const;
  void writeReplacement(FileStore& store, const std::vector<std::uint8_t>& whole);

  Console* console_ = nullptr;
  std::string name_;
  int recordLength_ = 0;
  std::optional<FileId> file_;
};

}  // namespace zorvana
