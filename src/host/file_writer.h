// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the game and its tools write the bytes of a file: every byte or an error, and
// a whole new file made beside its name first, so that nobody ever reads one half
// written. Each caller says in its own words what failed; these give the step and
// the system's error.
#include <fcntl.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zorvana::host {

// Writes all of `bytes` (at `offset`, or where the descriptor stands), making an
// interrupted call again: 0 when every byte is written, else the error, ENOSPC where
// the system takes no more.
int writeWhole(int descriptor, std::span<const std::uint8_t> bytes,
               std::optional<off_t> offset = std::nullopt);
int writeWhole(int descriptor, std::string_view bytes);

// Gives a file just made in `folder` (empty: the current directory) to that folder's
// group as shareWithFolderGroup does.
void shareWithGroupOfFolder(int fileDescriptor, const std::string& folder);

// A file made with a free name beside `target` ("target.XXXXXX"), private until
// given its permissions, which then takes the target's name; removed unless it did.
class FileBeside {
 public:
  // Check made() before anything else: 0, or the error of making it. `target` is
  // relative to the current directory, or to the folder `folder` (a descriptor);
  // the file is made with `mode` as the user's mask leaves it.
  explicit FileBeside(const std::string& target) : FileBeside(AT_FDCWD, target) {}
  FileBeside(int folder, const std::string& target, mode_t mode = 0600);
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;
  ~FileBeside();

  int made() const { return madeError_; }
  const std::string& name() const { return name_; }
  int descriptor() const { return descriptor_; }

  // Each gives 0 or the error of its system call.
  int write(std::string_view bytes) const;
  int setPermissions(mode_t permissions) const;
  // Synced to the disk and closed, as it must be before it takes the name.
  int finish();
  // Takes the target's name, replacing whatever file had it.
  int replaceTarget();
  // Takes the target's name only while it is free: a file made there meanwhile is
  // kept, and that is no failure. The file never has two names at once, where the
  // file system can rename without replacing; elsewhere a hard link, taken away at
  // once, or where there are none, a rename while the name is still free.
  int takeFreeTarget();
  // Whether takeFreeTarget gave the file the target's name.
  [[nodiscard]] bool tookTarget() const { return tookTarget_; }

 private:
  int folder_;
  std::string target_;
  std::string name_;
  int descriptor_ = -1;
  int madeError_ = 0;
  bool placed_ = false;
  bool tookTarget_ = false;
};

struct MissingFileMade {
  bool made = false;  // false: a file of that name was there already, and is kept
  int error = 0;      // the error of the step that failed, or 0
};

// Makes `name` in the folder `folder` (a descriptor) holding `bytes`, only when no
// file of that name is there: written whole and synced beside it first, so that a
// start cut short leaves no half-made file, and given the name only while it is
// free, so that one made meanwhile by another game is kept. The mode is what the
// user's mask leaves of 0666; in a folder its group may write to, the group may
// write the file too. The one way the game and its tools make a missing file.
MissingFileMade makeMissingFile(int folder, const std::string& name, std::string_view bytes);

}  // namespace zorvana::host
