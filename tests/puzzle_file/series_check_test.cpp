// SPDX-License-Identifier: GPL-2.0-or-later
#include "puzzle_file/series_check.h"

#include <gtest/gtest.h>

namespace zorvana::series {
namespace {

// What the page shows of a refused file: a name that would reverse the lines after it
// or hide a control is shown as escapes, each line still a line.
TEST(SeriesCheck, FaultLinesAreShownWithTheirControlsEscaped) {
  const std::string name = "evil\xe2\x80\xaetxt.exe\x1b[2J.txt";
  const CheckedSeries checked = checkSeriesFile(name, "GATO  cat\n\xe2\x81\xa6PERRO\n");
  EXPECT_EQ(printableLines(checked.faults),
            "evil\\u{202e}txt.exe\\x1b[2J.txt:1: the answer GATO has 4 letters; it needs five\n"
            "evil\\u{202e}txt.exe\\x1b[2J.txt:2: in the answer: '\\u{2066}' is not in the character set\n"
            "evil\\u{202e}txt.exe\\x1b[2J.txt:2: no puzzle in the series: the game needs at least one\n");
  EXPECT_EQ(printableLines(tooLargeText(name)),
            "evil\\u{202e}txt.exe\\x1b[2J.txt: is larger than 16 MiB, far beyond any series or puzzle file");
}

}  // namespace
}  // namespace zorvana::series
