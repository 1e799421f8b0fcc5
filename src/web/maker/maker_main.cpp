// SPDX-License-Identifier: GPL-2.0-or-later
// What the page that makes a series asks of the game's own code: each line of a text
// checked as the puzzle tool checks it, and the text packed into the puzzle file the
// game plays, so that the page says of a row exactly what the tool would.
#include <emscripten/emscripten.h>

#include <string>

#include "puzzle_file/puzzle_format.h"
#include "puzzle_file/puzzle_text.h"
#include "puzzle_file/series_check.h"

namespace {

// The answer of the last call, kept until the next.
std::string answer;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the page's one buffer

}  // namespace

extern "C" {

// "N\n" for the puzzles the game would count, then "LINE\tWHAT\n" for each fault.
EMSCRIPTEN_KEEPALIVE const char* zv_maker_check(const char* text) {
  const zorvana::series::PackedSeries packed = zorvana::series::packSeriesText(text);
  answer = std::to_string(packed.faults.empty()
                              ? zorvana::countPuzzles(static_cast<std::int64_t>(packed.fileBytes.size()))
                              : 0) +
           "\n";
  for (const zorvana::series::TextFault& fault : packed.faults) {
    answer += std::to_string(fault.line) + "\t" + fault.message + "\n";
  }
  return answer.c_str();
}

// The puzzle file of a sound text: its length, its bytes at zv_maker_bytes(); 0 with any fault.
EMSCRIPTEN_KEEPALIVE int zv_maker_pack(const char* text) {
  const zorvana::series::PackedSeries packed = zorvana::series::packSeriesText(text);
  answer = packed.faults.empty() ? packed.fileBytes : std::string();
  return static_cast<int>(answer.size());
}

EMSCRIPTEN_KEEPALIVE const char* zv_maker_bytes() {
  return answer.data();
}

}  // extern "C"
