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
#include "host/file_writer.h"
#include "puzzle_file/puzzle_format.h"

namespace zorvana::tools {
namespace {

using Outcome = RecordFileMade::Outcome;

std::string::size_type nameStart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

RecordFileMade makeIfMissing(const std::string& folder, const std::string& path, std::string_view bytes,
                             std::string record) {
  RecordFileMade file{path, std::move(record), Outcome::Made, {}};
  // O_EXCL takes only a free name: an existing file, or a link even to nothing, is
  // neither opened nor followed. The mode is what the user's mask leaves of 0666.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno != EEXIST && errno != ELOOP) {
      file.outcome = Outcome::Failed;
      file.reason = std::strerror(errno);
      return file;
    }
    struct stat status {};
    const bool empty = ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0;
    file.outcome = empty ? Outcome::KeptEmpty : Outcome::Kept;
    return file;
  }
  // In a class's shared folder the pupils' games must write these records too.
  host::shareWithGroupOfFolder(descriptor, folder);
  int error = host::writeWhole(descriptor, bytes);
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) {
    // A record file cut short would read as another record: none rather than that.
    ::unlink(path.c_str());
    file.outcome = Outcome::Failed;
    file.reason = std::strerror(error);
  }
  return file;
}

}  // namespace

bool getsRecordFiles(const std::string& puzzleFilePath) {
  return puzzleFilePath.compare(nameStart(puzzleFilePath), std::string::npos, kPuzzleFileName) == 0;
}

std::vector<RecordFileMade> makeMissingRecordFiles(const std::string& puzzleFilePath) {
  const std::string folder = puzzleFilePath.substr(0, nameStart(puzzleFilePath));
  return {makeIfMissing(folder, folder + kMovesRecordFileName, kFirstMovesRecord,
                        std::to_string(kFirstMoves) + " moves"),
          makeIfMissing(folder, folder + kSpeedRecordFileName, kFirstSpeedRecord,
                        std::string(kFirstSpeedRecord))};
}

}  // namespace zorvana::tools
