// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/series_records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "console/first_records.h"
#include "host/descriptor.h"
#include "host/file_writer.h"
#include "puzzle_file/puzzle_format.h"

namespace zorvana::tools {
namespace {

using Outcome = RecordFileMade::Outcome;

// Where the last part of the path begins: 6 for "class/x.rnd", whose slash is at 5, and 0 for a
// path without a slash. What stands before it keeps its slash, so a file name can be added
// directly.
std::string::size_type nameStart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// `folderError` is why the folder could not be opened, or 0.
RecordFileMade makeIfMissing(int folder, int folderError, const std::string& path, const FirstFile& first,
                             std::string record) {
  RecordFileMade file{path, std::move(record), Outcome::Made, {}};
  if (folderError != 0) {
    file.outcome = Outcome::Failed;
    file.reason = std::strerror(folderError);  // NOLINT(concurrency-mt-unsafe): one thread
    return file;
  }
  // Made as the game makes a missing record file; a name that is taken, even by a
  // link to nothing, is neither opened nor followed.
  const host::MissingFileMade made = host::makeMissingFile(folder, first.name, first.bytes);
  // An error is looked at first; without one, made being false means that the name was taken.
  if (made.error != 0) {
    file.outcome = Outcome::Failed;
    file.reason = std::strerror(made.error);  // NOLINT(concurrency-mt-unsafe): one thread
  } else if (!made.made) {
    // The link itself is looked at, not its target, so a symbolic link counts as Kept, as does a
    // name whose status cannot be read.
    struct stat status {};
    const bool empty = ::fstatat(folder, first.name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISREG(status.st_mode) && status.st_size == 0;
    file.outcome = empty ? Outcome::KeptEmpty : Outcome::Kept;
  }
  return file;
}

}  // namespace

bool getsRecordFiles(const std::string& puzzleFilePath) {
  // Only the last part of the path is compared, and exactly: the folder does not matter, capitals
  // do.
  return puzzleFilePath.compare(nameStart(puzzleFilePath), std::string::npos, kPuzzleFileName) == 0;
}

std::vector<RecordFileMade> makeMissingRecordFiles(const std::string& puzzleFilePath) {
  const std::string folder = puzzleFilePath.substr(0, nameStart(puzzleFilePath));
  // The files are made relative to this descriptor, so all land in the one folder opened here. A
  // path without a folder means the current one.
  const host::Descriptor folderDescriptor(
      ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be opened does not end the work: each record file is then reported as
  // Failed with this reason.
  const int folderError = folderDescriptor.valid() ? 0 : errno;
  std::vector<RecordFileMade> made;
  for (const FirstFile& first : kFirstRecords) {
    const std::string record = first.name == std::string_view(kMovesRecordFileName)
                                   ? std::to_string(kFirstMoves) + " moves"
                                   : std::string(kFirstSpeedRecord);
    made.push_back(makeIfMissing(folderDescriptor.get(), folderError, folder + first.name, first, record));
  }
  return made;
}

}  // namespace zorvana::tools
