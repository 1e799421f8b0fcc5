// SPDX-License-Identifier: GPL-2.0-or-later
#include "playfolder/file_problems.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/game_file_open.h"

namespace zorvana::playfolder {
namespace {

// Turns failures to use the game's files into one message for the player, with advice that fits
// the cause. whenOthersOwnIt examines the file itself, and whether its answer is empty chooses
// between advice on group permissions and advice on playing in another folder. A single failure
// gets its advice in brackets; several are joined into one text with the advice once at the end.
constexpr const char* kTeacherAdvice =
    "A teacher makes a folder that a class shares with install -d -m 2775 -g GROUP DIR; the game then makes "
    "its "
    "files there for the whole group";
constexpr const char* kRecordsAdvice =
    "the game keeps its records beside the series; --folder DIR plays in another folder";

// For a file the player may not read or write: whose it is, its mode, and the
// command that lets the group use it; empty otherwise.
std::string whenOthersOwnIt(int folder, const std::string& name, const std::filesystem::path& path,
                            const std::string& reason) {
  // The error is known only by its text, so the reason must be worded exactly as strerror words
  // it; any other gives no owner.
  if (reason != std::strerror(EACCES)) return {};  // NOLINT(concurrency-mt-unsafe): one thread at start-up
  struct stat status {};
  // A symbolic link is not followed, so a link, a directory or a missing file gives an empty
  // answer.
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
    return {};
  // AT_EACCESS asks for the effective user and group, by which opening a file is judged too.
  const auto may = [&](int what) { return ::faccessat(folder, name.c_str(), what, AT_EACCESS) == 0; };
  const bool reads = may(R_OK);
  if (reads && may(W_OK)) return {};
  // Reading is named first: a file that can be neither read nor written says "read" and suggests
  // g+r.
  const std::string use = reads ? "write" : "read";
  std::array<char, 8> mode{};
  // The mask keeps the nine permission bits: a regular file of mode 0100640 shows as "640".
  std::snprintf(mode.data(), mode.size(), "%03o", static_cast<unsigned>(status.st_mode & 0777));
  return "it belongs to " + host::userName(status.st_uid) + ", with mode " + mode.data() +
         ", and the player may not " + use + " it: its owner can let the group " + use + " it with chmod g+" +
         use.substr(0, 1) + " " + path.string();
}

}  // namespace

std::string adviceForFileIn(int folder, const std::string& name, const std::filesystem::path& path,
                            const std::string& reason) {
  const std::string owner = whenOthersOwnIt(folder, name, path, reason);
  return owner.empty() ? kRecordsAdvice : owner + ". " + kTeacherAdvice;
}

std::string fileProblemsText(int folder, const std::filesystem::path& shownFolder,
                             const std::vector<FileFailure>& failures) {
  const auto said = [&](const FileFailure& failure) {
    return "cannot use " + (shownFolder / failure.fileName()).string() + ": " + failure.reason();
  };
  if (failures.size() == 1) {
    const FileFailure& failure = failures.front();
    return said(failure) + " (" +
           adviceForFileIn(folder, failure.fileName(), shownFolder / failure.fileName(), failure.reason()) +
           ")";
  }
  // Each file with whose it is, and what to do about them all said once.
  std::string text;
  bool permissions = false;
  for (const FileFailure& failure : failures) {
    const std::string owner =
        whenOthersOwnIt(folder, failure.fileName(), shownFolder / failure.fileName(), failure.reason());
    // One file with an owner to name is enough to end the whole text with the advice on groups.
    permissions = permissions || !owner.empty();
    if (!text.empty()) text += "; ";
    text += said(failure) + (owner.empty() ? "" : " (" + owner + ")");
  }
  return permissions ? text + ". " + kTeacherAdvice + "." : text + " (" + kRecordsAdvice + ")";
}

}  // namespace zorvana::playfolder
