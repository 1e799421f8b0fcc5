// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The record files that pack puts beside a puzzle file named tk5vorn.rnd, so that a
// teacher's own series starts with records of 999 moves and 59:59, as the shipped
// one does, made as the game makes a missing record file. A record file already
// there is never touched: it may hold a class's records.
#include <string>
#include <vector>

namespace zorvana::tools {

// Whether pack makes record files for this puzzle file: only for the one name the
// game plays.
bool getsRecordFiles(const std::string& puzzleFilePath);

struct RecordFileMade {
  // KeptEmpty: an empty file, as older games made one that was missing, which
  // holds no record that a win could beat.
  enum class Outcome { Made, Kept, KeptEmpty, Failed };
  std::string path;
  std::string record;  // the record it is made with, in words: "999 moves"
  Outcome outcome = Outcome::Made;
  std::string reason;  // why it failed
};

// Makes each record file missing beside the puzzle file (in the folder of the path as
// given, where the game is started); a name that is taken, even by a link to nothing,
// is left as it is.
std::vector<RecordFileMade> makeMissingRecordFiles(const std::string& puzzleFilePath);

}  // namespace zorvana::tools
