// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <vector>

#include "host/game_file_open.h"

namespace zorvana::host {
namespace {

// A chain of links longer than this is taken for a loop, as the system takes it.
constexpr int kMostLinks = 40;
// A folder made and then taken away again by someone else, over and over, is given up on.
constexpr int kMostFoldersMade = 64;

std::string reasonOf(int error) {
  return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): one thread at start-up
}

// Empty pieces are dropped, so "/a//b/" gives "a" and "b"; whether the path was absolute must be
// asked separately.
std::deque<std::string> partsOf(const std::string& path) {
  std::deque<std::string> parts;
  std::string::size_type begin = 0;
  while (begin <= path.size()) {
    const auto end = std::min(path.find('/', begin), path.size());
    if (end > begin) parts.emplace_back(path, begin, end - begin);
    begin = end + 1;
  }
  return parts;
}

// With O_PATH and O_NOFOLLOW a symbolic link is opened as itself, so it can be judged before it is
// read. Adding O_DIRECTORY refuses anything but a folder.
int openPath(int folder, const char* name, int extra = 0) {
  int descriptor = -1;
  do {
    descriptor = ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC | extra);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// The empty name makes readlinkat read the link already held open, not whatever now has its name.
// A text that fills the whole buffer may have been cut, so it is refused as too long.
std::string linkTarget(int link, int& error) {
  std::vector<char> text(PATH_MAX + 1);
  const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
  error = length < 0 ? errno : (static_cast<std::size_t>(length) >= text.size() ? ENAMETOOLONG : 0);
  return error != 0 ? std::string() : std::string(text.data(), static_cast<std::size_t>(length));
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Works on the text alone: "/a/b" gives "/a", and "/a" gives "/".
std::string parentOf(const std::string& folder) {
  const auto slash = folder.rfind('/');
  if (slash == std::string::npos) return joined(folder, "..");
  return slash == 0 ? "/" : folder.substr(0, slash);
}

}  // namespace

// Keeps one descriptor for the folder reached so far and a queue of names still to walk. Each pass
// takes one name: a folder becomes the new position, a link puts its target's names at the front
// of the queue, and a missing folder is made and its name queued again. An empty path reaches the
// start folder itself.
FolderReached walkToFolder(const FolderWay& way, MissingFolders missing) {
  const std::string& path = way.path;
  const std::string& shownAs = way.shownAs;
  FolderReached result;
  // Moves result out, so a call to this has to be the last use of it.
  const auto refuse = [&](const std::string& problem) {
    result.folder.reset();
    result.problem = problem;
    return std::move(result);
  };
  const bool absolute = !path.empty() && path.front() == '/';
  Descriptor folder(openPath(absolute ? AT_FDCWD : way.start, absolute ? "/" : ".", O_DIRECTORY));
  if (!folder.valid()) return refuse("cannot play in " + shownAs + ": " + reasonOf(errno));
  // The way as the player would name it, links replaced by where they lead: for messages only.
  std::string reached = absolute ? "/" : way.startShownAs;
  std::deque<std::string> parts = partsOf(path);
  int links = 0;
  int made = 0;
  while (!parts.empty()) {
    const std::string part = parts.front();
    parts.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // Up from where the walk is, as the system goes up: not from where the path says.
      Descriptor up(openPath(folder.get(), "..", O_DIRECTORY));
      if (!up.valid()) return refuse("cannot play in " + shownAs + ": " + reasonOf(errno));
      folder = std::move(up);
      reached = parentOf(reached);
      continue;
    }
    // Opened without O_DIRECTORY, which would fail on a link before its owner could be judged.
    Descriptor next(openPath(folder.get(), part.c_str()));
    if (!next.valid()) {
      if (errno != ENOENT) return refuse("cannot play in " + shownAs + ": " + reasonOf(errno));
      if (missing == MissingFolders::Stop) {
        // Neither a folder nor a problem is set, so the caller has to look at missing to tell this
        // from a refusal.
        result.missing = true;
        return result;
      }
      // EEXIST means that someone made the folder since the open above, which serves as well.
      if (::mkdirat(folder.get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
        return refuse("cannot make the folder " + shownAs + ": " + reasonOf(errno));
      }
      // Counted over the whole walk, so one call also makes at most 64 levels of folders.
      if (++made > kMostFoldersMade)
        return refuse("cannot make the folder " + shownAs + ": " + reasonOf(EAGAIN));
      // Opened and judged like any other: whatever is there now, made by whoever.
      parts.push_front(part);
      continue;
    }
    struct stat status {};
    // Asked of the open descriptor, so the owner and type belong to the very object that is read
    // or entered below.
    if (::fstat(next.get(), &status) != 0)
      return refuse("cannot play in " + shownAs + ": " + reasonOf(errno));
    if (S_ISLNK(status.st_mode)) {
      if (!linkMayBeFollowed(status.st_uid)) {
        return refuse("cannot play in " + shownAs + ": " + joined(reached, part) +
                      " is a symbolic link that belongs to " + userName(status.st_uid) +
                      ", and the game follows only the player's own links and root's");
      }
      int error = 0;
      const std::string target = linkTarget(next.get(), error);
      // The count runs over the whole walk: the 40th link is still followed, the 41st gives ELOOP.
      if (error == 0 && ++links > kMostLinks) error = ELOOP;
      if (error != 0) return refuse("cannot play in " + shownAs + ": " + reasonOf(error));
      const std::deque<std::string> onward = partsOf(target);
      // With "a/b" to walk and "a" a link to "x/y", the queue becomes x, y, b. A relative target
      // goes on from the folder that holds the link, which is still the current one.
      parts.insert(parts.begin(), onward.begin(), onward.end());
      if (!target.empty() && target.front() == '/') {
        folder.reset(openPath(AT_FDCWD, "/", O_DIRECTORY));
        reached = "/";
      }
      continue;
    }
    // The open above accepts any type, so a plain file on the way is caught only here.
    if (!S_ISDIR(status.st_mode)) return refuse("cannot play in " + shownAs + ": " + reasonOf(ENOTDIR));
    // Moving the descriptor in closes that of the folder just left.
    folder = std::move(next);
    reached = joined(reached, part);
  }
  result.folder = std::move(folder);
  return result;
}

}  // namespace zorvana::host
