// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/progress_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <span>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "host/file_writer.h"

namespace zorvana::playfolder {
namespace {

// Keeps the numbers of the solved puzzles as a short text, one file for each series key. Loading
// and adding both go through openProgress, which judges the folder and the file by their open
// descriptors, then readText and parseProgress, which turn the bytes into a sorted list without
// repeats. Adding also takes the file's lock before it reads and holds it until the new text is
// written and synced, so that two games adding at once do not lose each other's numbers. Problems
// come back as a warning in the note, not as an exception.
constexpr const char* kHeading = "tk5vorn progress 1";
// A round of the most puzzles a series can hold, written out, is some 190 KB.
constexpr std::size_t kLongestText = std::size_t{256} * 1024;
// Another game of the same player holds the lock only for a write.
constexpr int kLockTries = 40;
// With kLockTries this bounds the wait: 40 tries of 25 ms give up after about one second.
constexpr auto kLockPause = std::chrono::milliseconds(25);

// The key becomes a file name and a line of the text, so a slash, a dot or a line break must not
// pass. Capital letters are refused too.
bool isKey(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
  });
}

std::string systemError(int error) {
  return std::generic_category().message(error);
}

// Closes its descriptor once, on every way out of a function; copying is deleted because two
// owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  [[nodiscard]] int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// The player's own folder, never through a link; empty text when it is fit.
std::string judgeFolder(int folder, const std::filesystem::path& path) {
  struct stat status {};
  if (fstat(folder, &status) != 0) return "cannot look at " + path.string() + ": " + systemError(errno);
  if (status.st_uid != geteuid()) return path.string() + " is not yours";
  return {};
}

// The file, opened as the records are: no link, no FIFO or device, one name, the
// player's own. Gives the descriptor, or -1 with `problem` said.
int openProgress(const std::filesystem::path& folder, const std::string& name, bool create,
                 std::string& problem) {
  const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderDescriptor < 0) {
    if (errno != ENOENT) problem = "cannot open " + folder.string() + ": " + systemError(errno);
    return -1;
  }
  const Descriptor folderHeld(folderDescriptor);
  if (problem = judgeFolder(folderDescriptor, folder); !problem.empty()) return -1;
  // O_NONBLOCK keeps a FIFO under this name from holding up the open; the checks on the opened
  // file then refuse it.
  const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
  const int file = ::openat(folderDescriptor, name.c_str(), flags, 0600);
  const std::string path = (folder / name).string();
  if (file < 0) {
    // A missing file leaves `problem` empty with -1 returned. loadProgress reads that as no
    // progress yet, while addSolved, which asked for the file to be made, gives a warning of its
    // own.
    if (errno != ENOENT) problem = "cannot open " + path + ": " + systemError(errno);
    return -1;
  }
  struct stat status {};
  // Judged through the descriptor, so what is checked is the very file that is read and written
  // later, even if the name is changed meanwhile.
  if (fstat(file, &status) != 0) {
    problem = "cannot look at " + path + ": " + systemError(errno);
  } else if (!S_ISREG(status.st_mode)) {
    problem = path + " is not a file";
  } else if (status.st_nlink != 1) {
    problem = path + " has more than one name";
  } else if (status.st_uid != geteuid()) {
    problem = path + " is not yours";
  }
  if (!problem.empty()) {
    ::close(file);
    return -1;
  }
  // The caller owns the descriptor from here and must close it.
  return file;
}

bool lockWithin(int file) {
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    if (flock(file, LOCK_EX | LOCK_NB) == 0) return true;
    // Only a lock held elsewhere or an interrupting signal is worth another try; any other error
    // would not pass with waiting.
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    std::this_thread::sleep_for(kLockPause);
  }
  return false;
}

// The whole text, or false when it is too long to be a progress file or unreadable.
bool readText(int file, std::string& text) {
  text.clear();
  std::array<char, 4096> block{};
  for (;;) {
    // Reads at the length gathered so far, so the descriptor's own position does not matter and a
    // short read simply continues.
    const ssize_t got = ::pread(file, block.data(), block.size(), static_cast<off_t>(text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    text.append(block.data(), static_cast<std::size_t>(got));
    if (text.size() > kLongestText) return false;
  }
}

}  // namespace

std::filesystem::path progressFolder(const std::filesystem::path& dataFolder) {
  return dataFolder / "progress";
}

// Must stay in step with parseProgress. Key ab12 with 3 and 7 solved gives the heading, then
// "series ab12", then "solved 3 7", each ended by a line break; with none solved the last line is
// just "solved".
std::string progressText(const std::string& seriesKey, const std::vector<std::int16_t>& solved) {
  std::string text = std::string(kHeading) + "\nseries " + seriesKey + "\nsolved";
  for (const std::int16_t number : solved) text += " " + std::to_string(number);
  return text + "\n";
}

// On false, `solved` may hold the numbers read before the fault, so callers must clear it.
bool parseProgress(const std::string& text, const std::string& seriesKey, std::int16_t count,
                   std::vector<std::int16_t>& solved) {
  solved.clear();
  std::istringstream lines(text);
  std::string heading;
  std::string series;
  std::string numbers;
  if (!std::getline(lines, heading) || heading != kHeading) return false;
  if (!std::getline(lines, series) || series != "series " + seriesKey) return false;
  if (!std::getline(lines, numbers) || !numbers.starts_with("solved")) return false;
  std::string rest;
  // Exactly three lines are allowed, and the last must be ended: a text cut off in the middle of
  // its numbers is refused, not read as a shorter list.
  if (std::getline(lines, rest) || !text.ends_with('\n')) return false;
  std::istringstream words(numbers.substr(std::strlen("solved")));
  std::string word;
  while (words >> word) {
    // Five digits at most keep std::stoi within an int, and digits alone rule out signs.
    if (word.size() > 5 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    const int number = std::stoi(word);
    // Compared as an int before narrowing: 70000 would otherwise wrap to 4464 and could pass for a
    // real puzzle.
    if (number < 1 || number > count) return false;
    solved.push_back(static_cast<std::int16_t>(number));
  }
  std::sort(solved.begin(), solved.end());
  // addSolved searches this list by halves and compares its size with the count, so it must be
  // sorted and free of repeats: "3 1 3" becomes 1 3.
  solved.erase(std::unique(solved.begin(), solved.end()), solved.end());
  return true;
}

ProgressNote loadProgress(const std::filesystem::path& folder, const std::string& seriesKey,
                          std::int16_t count) {
  ProgressNote note;
  if (!isKey(seriesKey)) return note;
  std::string problem;
  const int file = openProgress(folder, seriesKey, false, problem);
  if (file < 0) {
    if (!problem.empty()) note.warning = problem + "; the puzzles solved before are not known";
    return note;
  }
  const Descriptor held(file);
  std::string text;
  if (!readText(file, text) || !parseProgress(text, seriesKey, count, note.solved)) {
    note.solved.clear();
    note.warning = (folder / seriesKey).string() + " is damaged; the puzzles solved before are not known";
  }
  return note;
}

ProgressNote addSolved(const std::filesystem::path& folder, const std::string& seriesKey, std::int16_t count,
                       std::int16_t number) {
  ProgressNote note;
  if (!isKey(seriesKey) || number < 1 || number > count) return note;
  std::error_code ignored;
  // A failure here needs no handling of its own, since openProgress then finds no usable folder
  // and the warning comes from there.
  std::filesystem::create_directories(folder, ignored);
  std::string problem;
  const int file = openProgress(folder, seriesKey, true, problem);
  if (file < 0) {
    note.warning = problem.empty() ? "cannot keep the puzzles solved in " + folder.string() : problem;
    return note;
  }
  const Descriptor held(file);
  const std::string path = (folder / seriesKey).string();
  if (!lockWithin(file)) {
    note.warning = "cannot lock " + path + ": the puzzle solved is not kept";
    return note;
  }
  std::string text;
  // What another game kept is added to; a damaged file is written anew.
  if (!readText(file, text) || !parseProgress(text, seriesKey, count, note.solved)) note.solved.clear();
  if (!std::binary_search(note.solved.begin(), note.solved.end(), number)) {
    note.solved.insert(std::upper_bound(note.solved.begin(), note.solved.end(), number), number);
  }
  // The numbers are distinct and within 1 to `count`, so the size reaches `count` only when all
  // are solved. With a count of 3, adding 2 to 1 3 completes the round and an empty list is
  // written.
  if (std::cmp_greater_equal(note.solved.size(), count)) note.solved.clear();
  const std::string written = progressText(seriesKey, note.solved);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(written.data()),
                                            written.size());
  // Written over the old text first and cut to length after, since the new text may be shorter, as
  // when a round starts afresh; the leftover tail would make the file damaged. If a step fails,
  // the note still carries the new list beside its warning.
  if (const int error = host::writeWhole(file, bytes, off_t{0}); error != 0) {
    note.warning = "cannot write " + path + ": " + systemError(error);
  } else if (::ftruncate(file, static_cast<off_t>(written.size())) != 0 || ::fsync(file) != 0) {
    note.warning = "cannot write " + path + ": " + systemError(errno);
  }
  flock(file, LOCK_UN);
  return note;
}

}  // namespace zorvana::playfolder
