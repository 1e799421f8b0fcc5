// SPDX-License-Identifier: GPL-2.0-or-later
// What the console tells a back end with each page it shows: the page, its revision,
// whether anything on it blinks, and so when it next changes by itself.
#include "console/shown_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana {
namespace {

// Checks the frame description worked out from a TextScreen, first directly for single screens and
// then as the Console passes it to a back end. The function here stands in for a back end's blink
// timing and gives the next half second strictly after a time: 1.2 gives 1.5, and 1.5 gives 2.0. A
// frame with blinking text or a showing cursor changes at that turn, and one with neither changes
// at infinity. The second part compares each frame handed over with one computed afresh at the
// same moment.
double turnAtNextHalfSecond(double time_s) {
  return (std::floor(time_s * 2.0) + 1.0) / 2.0;
}

double turnAtNextQuarterSecond(double time_s) {
  return (std::floor(time_s * 4.0) + 1.0) / 4.0;
}

TEST(ShownFrame, SaysWhatBlinksOnTheShownPageAlone) {
  struct Case {
    std::string what;
    std::function<void(TextScreen&)> draw;
    bool textBlinks;
    bool cursorShows;
  };
  const std::vector<Case> cases = {
      {"a fresh screen: its cursor", [](TextScreen&) {}, false, true},
      {"plain text, no cursor",
       [](TextScreen& s) {
         s.setCursorVisible(false);
         s.writeText("plain");
       },
       false, false},
      {"blinking text on the page in view",
       [](TextScreen& s) {
         s.setCursorVisible(false);
         s.setColors(16 + 15, 1);
         s.writeText("<F7>");
       },
       true, false},
      {"blinking text on a page not in view",
       [](TextScreen& s) {
         s.setTextWidth(40);
         s.selectPages(1, 0);
         s.setColors(16 + 4, 0);
         s.writeText("*");
       },
       false, true},
      {"a blinking blank, which still blinks its background's cell",
       [](TextScreen& s) {
         s.setColors(16 + 7, 0);
         s.moveCursor(25, 80);
         s.writeText(" ");
       },
       true, true},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    c.draw(screen);
    const ShownFrame frame = shownFrameOf(screen);
    EXPECT_EQ(frame.textBlinks, c.textBlinks) << c.what;
    EXPECT_EQ(frame.cursorShows, c.cursorShows) << c.what;
    EXPECT_EQ(frame.page, screen.shownPage()) << c.what;
    EXPECT_EQ(frame.revision, screen.revision()) << c.what;
    // A screen that draws both, one that blinks its cursor itself, and one whose text
    // cannot blink: each wakes only for a turn of what it draws.
    const double textTurn = c.textBlinks ? 1.5 : INFINITY;
    const double cursorTurn = c.cursorShows ? 1.25 : INFINITY;
    EXPECT_EQ(frame.nextChange_s(1.2, {turnAtNextHalfSecond, turnAtNextQuarterSecond}),
              std::min(textTurn, cursorTurn))
        << c.what;
    EXPECT_EQ(frame.nextChange_s(1.2, {.text = turnAtNextHalfSecond}), textTurn) << c.what;
    EXPECT_EQ(frame.nextChange_s(1.2, {.cursor = turnAtNextQuarterSecond}), cursorTurn) << c.what;
  }
}

// A back end that keeps every frame it is handed, with the screen's own revision then.
class FrameKeeper : public HeadlessBackend {
 public:
  void present(const TextScreen& screen, const ShownFrame& frame) override {
    frames.push_back(frame);
    // Computed here because the screen goes on changing after the call; by the end of the test its
    // revision would no longer match.
    fresh.push_back(shownFrameOf(screen));
    HeadlessBackend::present(screen, frame);
  }
  std::vector<ShownFrame> frames;
  std::vector<ShownFrame> fresh;
};

TEST(ShownFrame, TheConsoleHandsOverTheFrameOfThePageAsItIsNow) {
  FrameKeeper backend;
  MemoryFileStore files;
  Console console(backend, files);
  console.setTextWidth(40);
  console.showPage();
  console.setColors(16 + 14, 1);
  console.writeText("press F7");
  console.pace(0.1);
  console.selectPages(2, 2);
  console.setCursorVisible(false);
  console.showPage();
  console.showPage();
  // Three frames come from the showPage calls. The other is handed over between the first two of
  // them, once the blinking text has been written.
  ASSERT_EQ(backend.frames.size(), 4U);
  for (std::size_t i = 0; i < backend.frames.size(); ++i) EXPECT_EQ(backend.frames[i], backend.fresh[i]) << i;
  EXPECT_FALSE(backend.frames[0].textBlinks);
  EXPECT_TRUE(backend.frames[1].textBlinks);
  // The revision is copied from the frame itself, as its number is not fixed. The comparison
  // therefore tests the page and that the blink fields have their default values.
  EXPECT_EQ(backend.frames[2], (ShownFrame{.page = 2, .revision = backend.frames[2].revision}));
  EXPECT_GT(backend.frames[2].revision, backend.frames[1].revision);
  EXPECT_EQ(backend.frames[3], backend.frames[2]) << "nothing changed in between";
}

}  // namespace
}  // namespace zorvana
