// SPDX-License-Identifier: GPL-2.0-or-later
// The console's tone schedule is the clock of the tones: a tone that follows another
// waits for it, and the wait is one sleep of the back end, never a spin; the tone is
// handed to the back end before that wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "console/console.h"
#include "support/memory_file_store.h"

namespace zorvana {
namespace {

// A back end whose clock moves only when the console sleeps, counting what it is asked.
class CountingBackend : public Backend {
 public:
  void present(const TextScreen& /*screen*/, const ShownFrame& /*frame*/) override {}
  std::optional<Key> takeKey(Taps /*taps*/) override { return std::nullopt; }
  void dropKeys() override {}
  void waitForKey(double deadline_s) override { sleepUntil(deadline_s); }
  void sleepUntil(double deadline_s) override {
    sleeps.push_back(deadline_s);
    now_s = std::max(now_s, deadline_s);
  }
  double monotonicNow_s() override {
    ++clockReadings;
    return now_s;
  }
  double timeOfDayNow_s() override { return 36000.0 + now_s; }
  void soundTone(const Tone& tone) override {
    tones.push_back(tone);
    sleepsBeforeTone.push_back(sleeps.size());
  }

  double now_s = 0.0;
  int clockReadings = 0;
  std::vector<double> sleeps;  // the deadline of each
  std::vector<Tone> tones;
  std::vector<std::size_t> sleepsBeforeTone;  // how many sleeps came before each tone
};

TEST(ToneWait, ASecondToneIsHandedOverAtOnceAndWaitsForTheFirstInOneSleep) {
  CountingBackend backend;
  MemoryFileStore files;
  Console console(backend, files);

  console.playTone(300, 15);
  EXPECT_TRUE(backend.sleeps.empty()) << "the first tone does not wait";
  backend.clockReadings = 0;
  console.playTone(600, 15);

  ASSERT_EQ(backend.tones.size(), 2U);
  const Tone& first = backend.tones[0];
  const Tone& second = backend.tones[1];
  EXPECT_EQ(first.start_s, 0.0);
  EXPECT_EQ(second.start_s, first.end_s()) << "back to back, exactly";
  EXPECT_EQ(backend.sleeps, std::vector<double>{first.end_s()}) << "one sleep, until the first tone ends";
  EXPECT_EQ(backend.sleepsBeforeTone, (std::vector<std::size_t>{0, 0}))
      << "the second is handed over before the wait, so that the sound device has it in time";
  EXPECT_LE(backend.clockReadings, 2) << "the clock is not read again and again";
}

}  // namespace
}  // namespace zorvana
