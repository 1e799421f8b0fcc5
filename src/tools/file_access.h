// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole files read and written for the puzzle tool. Only regular files are read, of
// a size that a series or a puzzle file can have. A written file appears whole or
// not at all: the bytes go to a temporary file beside it, which then takes its name
// and the permissions of the file it replaces; only a regular file or a new path is
// written (through a symbolic link, its target).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "puzzle_file/series_check.h"

namespace zorvana::tools {

// A file that cannot be read or written; the message names the file and the reason.
class FileAccessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest file read, as the web page's series button reads it.
using series::kMostFileBytes;
using series::kMostFileMiB;

std::string readWholeFile(const std::string& path);

void writeFileAtomically(const std::string& path, const std::string& bytes);

// Whether the two paths name one file, through any names, links or folders: the
// same file of the same file system. False when either is not there.
bool isSameFile(const std::string& one, const std::string& other);

// The bytes of the regular file that a write to `path` would replace (through a
// symbolic link, its target's); none when there is none, or none that could be a
// series or a puzzle file.
std::optional<std::string> bytesToBeReplaced(const std::string& path);

}  // namespace zorvana::tools
