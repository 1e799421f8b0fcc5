// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/puzzle_tool.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/first_records.h"
#include "console/printable_text.h"
#include "puzzle_file/puzzle_format.h"
#include "puzzle_file/puzzle_listing.h"
#include "puzzle_file/puzzle_text.h"
#include "puzzle_file/series_check.h"
#include "tools/file_access.h"
#include "tools/series_records.h"
#include "tools/share_link.h"

#ifndef ZORVANA_VERSION
// A build that defines no version still compiles, and --version then prints "unknown".
#define ZORVANA_VERSION "unknown"
#endif

namespace zorvana::tools {
namespace {

using series::CheckedSeries;
using series::checkSeriesFile;
using series::countText;
using series::faultLines;
using series::listPuzzleFile;
using series::noticeLines;
using series::PackedSeries;
using series::packSeriesText;
using series::SeriesListing;

// Starts each complaint and the --version line, and stands in the commands that list suggests. The
// usage and help texts spell the name out themselves, so a new name must be changed there too.
constexpr const char* kProgram = "tk5vorn-puzzles";

// Goes to standard error after a wrong command line, and to standard output ahead of the help for
// --help.
constexpr const char* kUsage =
    "Usage: tk5vorn-puzzles pack SERIES.txt PUZZLES.rnd\n"
    "       tk5vorn-puzzles list PUZZLES.rnd\n"
    "       tk5vorn-puzzles check FILE\n"
    "       tk5vorn-puzzles link SERIES.txt SITE [--in-order]\n"
    "       tk5vorn-puzzles --help | --version\n";

// The 999 moves and 59:59 are written out here, while startRecords takes them from kFirstMoves and
// kFirstSpeedRecord, and the exit statuses repeat ExitStatus: a change to either must be made here
// as well.
constexpr const char* kHelp =
    "Makes and reads the puzzle files of Zorvana Letter Box.\n"
    "\n"
    "  pack SERIES.txt PUZZLES.rnd  check a series text and write its puzzle file;\n"
    "                               with any fault nothing is written; beside a file\n"
    "                               named tk5vorn.rnd, the record files that are missing\n"
    "                               are made, holding 999 moves and 59:59\n"
    "  list PUZZLES.rnd             write a puzzle file as series text on standard output\n"
    "  check FILE                   check a series text, or a puzzle file (a name ending\n"
    "                               in .rnd), and tell how many puzzles the game counts\n"
    "  link SERIES.txt SITE         check a series text and print a link to the game's\n"
    "                               page at SITE (its address) that opens on it, the series\n"
    "                               carried in the link itself; --in-order has it dealt\n"
    "                               in the text's order\n"
    "\n"
    "A series text holds one puzzle a line: a five-letter answer, blanks, and a clue of\n"
    "at most 20 characters, as in \"GATOS  cats\". The answer's letters are capitals or\n"
    "small letters, shown on the board as written. Lines starting with # are comments.\n"
    "\\xNN writes any byte and \\\\ a backslash. See tk5vorn-puzzles(1).\n"
    "\n"
    "Exit status: 0 when all is well, 1 when a file is faulty or cannot be read or\n"
    "written, 2 when the command line is wrong.\n";

// Every message on standard error starts with the tool's name, then the file and
// the place in it that it is about.
std::ostream& complaint(std::ostream& err) {
  // The stream is handed back with the line still open, so the caller adds its message and the
  // line end.
  return err << kProgram << ": ";
}

// Returns the status as well as printing, so that a caller can end with one return. The text may
// quote what the user typed, so it goes through printableText; the usage text is the tool's own
// and does not.
int wrongUsage(std::ostream& err, const std::string& what) {
  complaint(err) << printableText(what) << "\n" << kUsage;
  return kWrongUsage;
}

// Lines of faults or notices, each said as a complaint of the tool.
void complainLines(std::ostream& err, const std::string& lines) {
  // "a\nb" gives two complaints: the first line end is at 1, so "a" is said and at becomes 2; no
  // further end is found, substr stops at the end of the text, and "b" is said. An empty text says
  // nothing, and a line end at the very end adds no empty complaint.
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::size_t end = lines.find('\n', at);
    complaint(err) << printableText(lines.substr(at, end - at)) << "\n";
    at = end == std::string::npos ? lines.size() : end + 1;
  }
}

// A series text given where a puzzle file belongs: lines, and no fault when read as
// a text. (A puzzle file is records of 26 bytes with no line breaks between them.)
bool looksLikeSeriesText(const std::string& bytes) {
  // The search for a line break comes first, so bytes without one are never packed just to be
  // looked at.
  return bytes.find('\n') != std::string::npos && packSeriesText(bytes).faults.empty();
}

// A series packed under the name the game plays gets the first records beside it,
// unless it has records there already.
int startRecords(const std::string& filePath, std::ostream& out, std::ostream& err) {
  const std::string firstRecords =
      std::to_string(kFirstMoves) + " moves and " + std::string(kFirstSpeedRecord);
  // The puzzle file is already written by now, so another name is no failure: the user is told why
  // there are no records, and the status stays 0.
  if (!getsRecordFiles(filePath)) {
    out << printableText(filePath) << ": no record files made beside it, as the game plays only a file named "
        << kPuzzleFileName << "; packed as " << kPuzzleFileName << ", a series gets records of "
        << firstRecords << " beside it\n";
    return kSuccess;
  }
  int status = kSuccess;
  // One file that fails does not stop the others: each gets its own line, and a single failure is
  // enough to make the status 1.
  for (const RecordFileMade& file : makeMissingRecordFiles(filePath)) {
    switch (file.outcome) {
      case RecordFileMade::Outcome::Made:
        out << printableText(file.path) << ": made, holding the record " << file.record << "\n";
        break;
      case RecordFileMade::Outcome::Kept:
        out << printableText(file.path) << ": there already, kept as it is\n";
        break;
      // An empty file is left alone like any other that is there, and counts as success, but the
      // user hears how to get a record that can be beaten.
      case RecordFileMade::Outcome::KeptEmpty:
        out << printableText(file.path) << ": there already and kept, but empty, so no win sets a record: "
            << "remove it and pack again, or press F10 in play, for " << firstRecords << "\n";
        break;
      // The only outcome told on standard error and the only one that changes the status. The
      // puzzle file stays written all the same.
      case RecordFileMade::Outcome::Failed:
        complaint(err) << printableText(file.path) << ": cannot make it: " << file.reason
                       << "; the game will make it empty, and F10 in play sets " << firstRecords << "\n";
        status = kFaultyFile;
        break;
    }
  }
  return status;
}

// Everything that can refuse the series comes before the write: the faults of the text, then what
// already stands at filePath. The record files come last, so a pack that is refused or cannot
// write makes none.
int pack(const std::string& textPath, const std::string& filePath, std::ostream& out, std::ostream& err) {
  // Packed as a text whatever its name.
  const PackedSeries series = packSeriesText(readWholeFile(textPath));
  complainLines(err, faultLines(textPath, series));
  if (!series.faults.empty()) {
    complaint(err) << printableText(filePath) << " not written\n";
    return kFaultyFile;
  }
  // The text is the teacher's work: no puzzle file is ever written over it, or over any other.
  if (isSameFile(textPath, filePath)) {
    // Caught by device and inode, so the text is also recognized under another spelling of its
    // path, a hard link or a symbolic link.
    complaint(err) << printableText(filePath)
                   << " is the series text itself; name another file for the puzzle file\n";
    return kFaultyFile;
  }
  // Nothing comes back for a new path or for a file that cannot be read whole; the check is then
  // passed over, and the write below succeeds or throws with the reason. A path that is no regular
  // file, such as a folder, throws here already.
  if (const auto replaced = bytesToBeReplaced(filePath); replaced && looksLikeSeriesText(*replaced)) {
    complaint(err)
        << printableText(filePath)
        << " holds a series text, which pack does not write over; name another file for the puzzle file\n";
    return kFaultyFile;
  }
  // Throws when it cannot write, so the lines below run only once the new file stands under its
  // name.
  writeFileAtomically(filePath, series.fileBytes);
  out << printableText(filePath) << ": "
      << countText(countPuzzles(static_cast<std::int64_t>(series.fileBytes.size()))) << " written\n";
  return startRecords(filePath, out, err);
}

int list(const std::string& filePath, std::ostream& out, std::ostream& err) {
  const std::string bytes = readWholeFile(filePath);
  // Asked before the listing, since the bytes of a text would otherwise be cut up as puzzle
  // records and listed as nonsense.
  if (looksLikeSeriesText(bytes)) {
    complaint(err) << printableText(filePath) << ": this looks like a series text, not a puzzle file; `"
                   << kProgram << " check " << printableText(filePath) << "` checks it, and `" << kProgram
                   << " pack` makes a puzzle file of it\n";
    return kFaultyFile;
  }
  const SeriesListing listing = listPuzzleFile(bytes);
  out << listing.text;
  // Notices go to standard error, so standard output sent to a file holds the series text alone.
  // They do not change the status.
  complainLines(err, noticeLines(filePath, listing));
  return kSuccess;
}

int check(const std::string& path, std::ostream& out, std::ostream& err) {
  // The path goes along with the bytes because the name, by its ending, decides whether they are
  // checked as a puzzle file or as a text.
  const CheckedSeries checked = checkSeriesFile(path, readWholeFile(path));
  complainLines(err, checked.faults);
  // The count is printed for a faulty file too; only the status and the words after the count tell
  // the two apart.
  out << printableText(path) << ": " << countText(checked.puzzleCount)
      << (checked.sound ? "" : ", with faults") << "\n";
  return checked.sound ? kSuccess : kFaultyFile;
}

// Browsers take addresses of some 2 MB at the most.
constexpr std::size_t kMostLinkBytes = std::size_t{2} * 1000 * 1000;

// Packing serves here only as the check for faults; the packed bytes are not used. What the link
// carries is the text as it was read, comment lines included.
int link(const std::string& textPath, const std::string& site, bool inOrder, std::ostream& out,
         std::ostream& err) {
  // Tested before the file is read, so a wrong address gives status 2 even when the text is
  // missing too. The match is exact, in small letters.
  if (!site.starts_with("https://") && !site.starts_with("http://")) {
    complaint(err) << printableText(site) << ": not the address of a site (https://...)\n";
    return kWrongUsage;
  }
  const std::string text = readWholeFile(textPath);
  const PackedSeries series = packSeriesText(text);
  complainLines(err, faultLines(textPath, series));
  if (!series.faults.empty()) {
    complaint(err) << "no link made\n";
    return kFaultyFile;
  }
  const std::string address = shareLink(site, text, inOrder);
  // Measured on the finished address, since the length after deflating cannot be told from the
  // text's. An address of 2000000 bytes still passes; one of 2000001 is refused.
  if (address.size() > kMostLinkBytes) {
    complaint(err) << printableText(textPath) << ": too long a series for a link (" << address.size()
                   << " bytes; browsers take some 2 MB); share the file instead\n";
    return kFaultyFile;
  }
  out << address << "\n";
  return kSuccess;
}

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // Must come first: front() and the count of operands below need at least one argument.
  if (arguments.empty()) return wrongUsage(err, "no command given");
  const std::string& command = arguments.front();
  if (command == "--help" || command == "-h") {
    out << kUsage << "\n" << kHelp;
    return kSuccess;
  }
  if (command == "--version") {
    out << kProgram << " " << ZORVANA_VERSION << "\n";
    return kSuccess;
  }
  const std::size_t operands = arguments.size() - 1;
  // The commands let FileAccessError pass, and it becomes a complaint and status 1 here, in one
  // place. Other exceptions are not caught.
  try {
    if (command == "pack") {
      if (operands != 2) return wrongUsage(err, "pack takes a series text and a puzzle file");
      return pack(arguments[1], arguments[2], out, err);
    }
    if (command == "list") {
      if (operands != 1) return wrongUsage(err, "list takes one puzzle file");
      return list(arguments[1], out, err);
    }
    if (command == "link") {
      // The count is tested first, so arguments[3] is read only when it exists. Three operands
      // with any other word last leave inOrder false and fail the test below, as does --in-order
      // put before the site.
      const bool inOrder = operands == 3 && arguments[3] == "--in-order";
      if (operands != 2 && !inOrder)
        return wrongUsage(err, "link takes a series text and the site's address");
      return link(arguments[1], arguments[2], inOrder, out, err);
    }
    if (command == "check") {
      if (operands != 1) return wrongUsage(err, "check takes one file");
      return check(arguments[1], out, err);
    }
  } catch (const FileAccessError& failure) {
    complaint(err) << printableText(failure.what()) << "\n";
    return kFaultyFile;
  }
  // Each known command returns inside the try, so only an unknown one gets here.
  return wrongUsage(err, "unknown command '" + command + "'");
}

}  // namespace

int runPuzzleTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // The command's own status is kept until the output has been flushed, as text still in the
  // buffer may yet fail to reach its destination.
  const int status = runCommand(arguments, out, err);
  // What was asked for and not written (a full disk, a closed output) is a failure.
  errno = 0;
  // A write that failed earlier leaves the stream failed, so it is noticed here too; errno may
  // then still be 0, and the message gives no reason.
  if (!out.flush()) {
    // Saved before the complaint, whose own writing could change errno.
    const int error = errno;
    complaint(err) << "cannot write to standard output" << (error != 0 ? ": " : "")
                   << (error != 0 ? std::strerror(error) : "")  // NOLINT(concurrency-mt-unsafe): one thread
                   << "\n";
    // A status that already tells of a failure is kept: 2 stays 2, and only 0 becomes 1.
    return status == kSuccess ? kFaultyFile : status;
  }
  return status;
}

}  // namespace zorvana::tools
