// SPDX-License-Identifier: GPL-2.0-or-later
// The waits of the back ends that sleep on their platform's events: until a key or the
// deadline, waking at each turn of the blinking to show it, and never past the deadline.
#include "console/waiting_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>
#include <vector>

namespace zorvana {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// A platform on a virtual clock: keys arrive at the times of its script, and its wait
// for events ends at the wake time or at the next key, whichever comes first.
class ScriptedPlatform : public WaitingBackend {
 public:
  ScriptedPlatform(std::deque<double> keyTimes, double blinkTurn_s)
      : keyTimes_(std::move(keyTimes)), blinkTurn_s_(blinkTurn_s) {}

  void present(const TextScreen& /*screen*/, const ShownFrame& /*frame*/) override {}
  double monotonicNow_s() override { return now_s; }
  double timeOfDayNow_s() override { return now_s; }
  void soundTone(const Tone& /*tone*/) override {}

  double now_s = 0.0;
  int keysTaken = 0;
  std::vector<double> wakes_s;     // the wake time of each wait for events
  std::vector<double> caughtUp_s;  // when what had come due was shown

 protected:
  bool takeArrivals(WaitEnd /*end*/) override {
    while (!keyTimes_.empty() && keyTimes_.front() <= now_s) {
      keyTimes_.pop_front();
      ++keysTaken;
    }
    return keysTaken > 0;
  }
  double catchUp_s(double now) override {
    caughtUp_s.push_back(now);
    return blinkTurn_s_ > 0 ? (std::floor(now / blinkTurn_s_) + 1.0) * blinkTurn_s_ : kNever;
  }
  void waitForEvents(double now, double wake_s, WaitEnd /*end*/) override {
    if (wake_s <= now) throw std::logic_error("a wait that ends before it starts spins");
    wakes_s.push_back(wake_s);
    now_s = std::min(wake_s, keyTimes_.empty() ? kNever : keyTimes_.front());
    if (std::isinf(now_s)) throw std::logic_error("a wait for nothing never ends");
  }

 private:
  std::deque<double> keyTimes_;
  double blinkTurn_s_;
};

TEST(WaitingBackend, AWaitForAKeyEndsOnTheKeyAndShowsEveryBlinkTurnMeanwhile) {
  ScriptedPlatform platform({1.2}, 0.5);
  platform.waitForKey(10.0);
  EXPECT_DOUBLE_EQ(platform.now_s, 1.2);
  EXPECT_EQ(platform.keysTaken, 1);
  EXPECT_EQ(platform.wakes_s, (std::vector<double>{0.5, 1.0, 1.5}));
  EXPECT_EQ(platform.caughtUp_s, (std::vector<double>{0.0, 0.5, 1.0})) << "before each wait";
}

TEST(WaitingBackend, WithNothingDueAWaitForAKeySleepsUntilTheDeadlineOrForever) {
  ScriptedPlatform late({30.0}, 0.0);
  late.waitForKey(4.0);
  EXPECT_DOUBLE_EQ(late.now_s, 4.0);
  EXPECT_EQ(late.keysTaken, 0);
  EXPECT_EQ(late.wakes_s, (std::vector<double>{4.0}));

  ScriptedPlatform forever({30.0}, 0.0);
  forever.waitForKey(kNever);
  EXPECT_EQ(forever.wakes_s, (std::vector<double>{kNever})) << "no time-out at all";
  EXPECT_DOUBLE_EQ(forever.now_s, 30.0);
}

TEST(WaitingBackend, ASleepGoesOnThroughKeysToItsDeadlineExactly) {
  ScriptedPlatform platform({0.2, 0.3}, 0.5);
  platform.sleepUntil(1.25);
  EXPECT_DOUBLE_EQ(platform.now_s, 1.25);
  EXPECT_EQ(platform.keysTaken, 2) << "taken, and left for the game";
  EXPECT_EQ(platform.wakes_s, (std::vector<double>{0.5, 0.5, 0.5, 1.0, 1.25}));
}

TEST(WaitingBackend, ADeadlineAlreadyPastTakesWhatHasArrivedAndDoesNotWait) {
  ScriptedPlatform platform({0.0}, 0.5);
  platform.now_s = 2.0;
  platform.sleepUntil(1.0);
  EXPECT_EQ(platform.keysTaken, 1);
  EXPECT_TRUE(platform.wakes_s.empty());
  platform.waitForKey(kNever);
  EXPECT_TRUE(platform.wakes_s.empty()) << "a key is there already";
}

}  // namespace
}  // namespace zorvana
