#include "tools/puzzle_tool.h"

#include <string_view>

#include "tools/file_access.h"
#include "tools/puzzle_listing.h"
#include "tools/puzzle_text.h"
#include "tools/series_check.h"

#ifndef ZORVANA_VERSION
#define ZORVANA_VERSION "unknown"
#endif

namespace zorvana::tools {
namespace {

constexpr const char* kProgram = "tk5vorn-puzzles";

constexpr const char* kUsage =
    "Usage: tk5vorn-puzzles pack SERIES.txt PUZZLES.rnd\n"
    "       tk5vorn-puzzles list PUZZLES.rnd\n"
    "       tk5vorn-puzzles check FILE\n"
    "       tk5vorn-puzzles --help | --version\n";

constexpr const char* kHelp =
    "Makes and reads the puzzle files of Zorvana Letter Box.\n"
    "\n"
    "  pack SERIES.txt PUZZLES.rnd  check a series text and write its puzzle file;\n"
    "                               with any fault nothing is written\n"
    "  list PUZZLES.rnd             write a puzzle file as series text on standard output\n"
    "  check FILE                   check a series text, or a puzzle file (a name ending\n"
    "                               in .rnd), and tell how many puzzles the game counts\n"
    "\n"
    "A series text holds one puzzle a line: a five-letter answer, blanks, and a clue of\n"
    "at most 20 characters, as in \"GATOS  cats\". Lines starting with # are comments.\n"
    "\\xNN writes any byte and \\\\ a backslash. See tk5vorn-puzzles(1).\n"
    "\n"
    "Exit status: 0 when all is well, 1 when a file is faulty or cannot be read or\n"
    "written, 2 when the command line is wrong.\n";

int wrongUsage(std::ostream& err, const std::string& what) {
  err << kProgram << ": " << what << "\n" << kUsage;
  return kWrongUsage;
}

int pack(const std::string& textPath, const std::string& filePath, std::ostream& err) {
  // Packed as a text whatever its name.
  const PackedSeries series = packSeriesText(readWholeFile(textPath));
  err << faultLines(textPath, series.faults);
  if (!series.faults.empty()) {
    err << kProgram << ": " << filePath << " not written\n";
    return kFaultyFile;
  }
  writeFileAtomically(filePath, series.fileBytes);
  return kSuccess;
}

int list(const std::string& filePath, std::ostream& out, std::ostream& err) {
  const SeriesListing listing = listPuzzleFile(readWholeFile(filePath));
  out << listing.text << std::flush;
  err << noticeLines(filePath, listing);
  if (!out) {
    err << kProgram << ": cannot write the listing to standard output\n";
    return kFaultyFile;
  }
  return kSuccess;
}

int check(const std::string& path, std::ostream& out, std::ostream& err) {
  const CheckedSeries checked = checkSeriesFile(path, readWholeFile(path));
  err << checked.faults;
  out << path << ": " << countText(checked.puzzleCount) << (checked.sound ? "" : ", with faults") << "\n";
  return checked.sound ? kSuccess : kFaultyFile;
}

}  // namespace

int runPuzzleTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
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
  try {
    if (command == "pack") {
      if (operands != 2) return wrongUsage(err, "pack takes a series text and a puzzle file");
      return pack(arguments[1], arguments[2], err);
    }
    if (command == "list") {
      if (operands != 1) return wrongUsage(err, "list takes one puzzle file");
      return list(arguments[1], out, err);
    }
    if (command == "check") {
      if (operands != 1) return wrongUsage(err, "check takes one file");
      return check(arguments[1], out, err);
    }
  } catch (const FileAccessError& failure) {
    err << kProgram << ": " << failure.what() << "\n";
    return kFaultyFile;
  }
  return wrongUsage(err, "unknown command '" + command + "'");
}

}  // namespace zorvana::tools
