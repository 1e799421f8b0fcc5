// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's files in the current directory, opened as host/game_file_open.h says.
// A medium that is missing or a device that fails counts as a drive that is not
// ready, which the player can put right; every other failure is final.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "console/file_store.h"

namespace zorvana::host {

// How a failure of the system call that set `error` is classed.
FailureKind failureKindFor(int error);

// How long a write waits for the lock of a record file that another program holds,
// before it fails as any failed write does: long enough for another game's write of a
// few bytes, short enough that nobody's lock freezes a game.
inline constexpr double kLockWait_s = 2.0;
// How long it sleeps between two tries meanwhile.
inline constexpr long kLockRetry_ms = 10;

class PosixFileStore : public FileStore {
 public:
  PosixFileStore() = default;
  ~PosixFileStore() override;
  PosixFileStore(const PosixFileStore&) = delete;
  PosixFileStore& operator=(const PosixFileStore&) = delete;

  void openAhead(const std::string& name, FileAccess access) override;
  // Opened as openGameFile opens: no FIFO, device or folder, no other user's link.
  FileId open(const std::string& name, FileAccess access) override;
  std::int64_t length(FileId file) override;
  std::size_t readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) override;
  void writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  void truncate(FileId file, std::int64_t length) override;
  void sync(FileId file) override;
  // Waits at most kLockWait_s for another program's lock, then fails.
  void lock(FileId file) override;
  void unlock(FileId file) override;
  void close(FileId file) override;

  // Called between the tries of a lock's wait, to end the game there as it ends at
  // any wait (a signal: it throws the end). Once it has, every later lock is tried
  // only once: the game is ending, and writes what it can at once.
  void setWhileWaiting(std::function<void()> watch) { whileWaiting_ = std::move(watch); }

 private:
  struct OpenFile {
    int descriptor = -1;
    std::string name;
  };
  const OpenFile& find(FileId file) const;

  std::map<FileId, OpenFile> open_;
  std::map<std::pair<std::string, FileAccess>, int> ahead_;  // descriptors opened ahead
  FileId nextId_ = 1;
  std::function<void()> whileWaiting_;
  bool ending_ = false;
};

}  // namespace zorvana::host
