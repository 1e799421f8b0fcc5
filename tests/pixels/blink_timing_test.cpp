// SPDX-License-Identifier: GPL-2.0-or-later
#include "pixels/blink_timing.h"

#include <gtest/gtest.h>

namespace zorvana::pixels {
namespace {

// Checks the blink clock, which turns a time in seconds into a lit or dark phase for text and for
// the cursor. The tests sample it near its frame boundaries, count its dark spells over ten
// seconds, and hold the functions that predict the next change against the phase itself.
constexpr double kFrame_s = 1.0 / kVgaFramesPerSecond;

TEST(BlinkTiming, CursorTurnsOverEveryEightFramesAndTextEverySixteen) {
  struct Case {
    double frames = 0.0;
    BlinkPhase phase;
  };
  // Times lie a tenth of a frame off each turn, so rounding in the product cannot tip a case over.
  // At 24.1 both are dark: the cursor is in its fourth spell of 8, the text in its second of 16.
  const Case cases[] = {
      {0.0, {.textLit = true, .cursorLit = true}},   {7.9, {.textLit = true, .cursorLit = true}},
      {8.1, {.textLit = true, .cursorLit = false}},  {15.9, {.textLit = true, .cursorLit = false}},
      {16.1, {.textLit = false, .cursorLit = true}}, {24.1, {.textLit = false, .cursorLit = false}},
      {32.1, {.textLit = true, .cursorLit = true}},
  };
  for (const Case& c : cases) EXPECT_EQ(blinkPhaseAt(c.frames * kFrame_s), c.phase) << c.frames << " frames";
}

TEST(BlinkTiming, TextBlinksAboutTwiceASecond) {
  int darkSpells = 0;
  bool lit = true;
  // Steps of 0.01 s are far shorter than a 16-frame spell, so none is skipped.
  for (double t = 0.0; t < 10.0; t += 0.01) {
    const bool now = blinkPhaseAt(t).textLit;
    // Counts only the step from lit to dark, so a spell counts once however many samples fall in
    // it.
    darkSpells += lit && !now ? 1 : 0;
    lit = now;
  }
  EXPECT_GE(darkSpells, 21);
  EXPECT_LE(darkSpells, 22);
}

TEST(BlinkTiming, EachNextChangeIsTheNextTurnOfItsOwnPhase) {
  // 0.0 is itself the start of a phase, where the next change must still lie later.
  for (const double t : {0.0, 0.05, 0.2, 0.25, 3.3, 1000.0}) {
    const double text = nextTextBlinkChange_s(t);
    EXPECT_GT(text, t);
    EXPECT_NE(blinkPhaseAt(text + 1e-9).textLit, blinkPhaseAt(t).textLit) << t;
    EXPECT_EQ(blinkPhaseAt(text - 1e-9).textLit, blinkPhaseAt(t).textLit) << t;
    const double cursor = nextCursorBlinkChange_s(t);
    EXPECT_GT(cursor, t);
    EXPECT_NE(blinkPhaseAt(cursor + 1e-9).cursorLit, blinkPhaseAt(t).cursorLit) << t;
    EXPECT_EQ(blinkPhaseAt(cursor - 1e-9).cursorLit, blinkPhaseAt(t).cursorLit) << t;
  }
}

}  // namespace
}  // namespace zorvana::pixels
