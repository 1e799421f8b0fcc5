#pragma once
// Whole files read and written for the puzzle tool. A written file appears whole or
// not at all: the bytes go to a temporary file beside it, which then takes its name.
#include <stdexcept>
#include <string>

namespace zorvana::tools {

// A file that cannot be read or written; the message names the file and the reason.
class FileAccessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string readWholeFile(const std::string& path);

void writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace zorvana::tools
