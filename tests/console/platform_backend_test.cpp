// SPDX-License-Identifier: GPL-2.0-or-later
// The back end of a real platform, on a scripted port and presenter with a virtual
// clock: its waits end on a key or the deadline, wake for the first thing due and show
// every turn of the blinking on the way; the keys typed ahead are held once, 15 at
// most; and the time of day is read from the platform once.
#include "console/platform_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zorvana {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// A platform on a virtual clock: keys arrive at the times of its script, and its wait
// for events ends at the wake time or at the next key, whichever comes first.
class ScriptedPort : public Port {
 public:
  explicit ScriptedPort(std::deque<std::pair<double, Key>> keys) : keys_(std::move(keys)) {}

  bool takeArrivals(WaitEnd /*end*/, TypeAhead& keys) override {
    if (due_s <= now_s) due_s = kNever;  // decided
    while (!keys_.empty() && keys_.front().first <= now_s) {
      keys.push(keys_.front().second);
      keys_.pop_front();
    }
    return !keys.empty();
  }
  [[nodiscard]] double nextDue_s() const override { return due_s; }
  void waitForEvents(double now, double wake_s, WaitEnd /*end*/) override {
    if (wake_s <= now) throw std::logic_error("a wait that ends before it starts spins");
    wakes_s.push_back(wake_s);
    now_s = std::min(wake_s, keys_.empty() ? kNever : keys_.front().first);
    if (std::isinf(now_s)) throw std::logic_error("a wait for nothing never ends");
  }
  double monotonicNow_s() override { return now_s; }
  double steadyNow_s() override { return 1000.0 + now_s; }
  double localTimeOfDayNow_s() override { return localTimeOfDay_s; }
  void soundTone(const Tone& /*tone*/) override {}

  double now_s = 0.0;
  double due_s = kNever;
  double localTimeOfDay_s = 3600.0;
  std::vector<double> wakes_s;  // the wake time of each wait for events

 private:
  std::deque<std::pair<double, Key>> keys_;
};

// A picture whose blinking turns over every `turn_s`, or never; it notes each catch-up.
class ScriptedPresenter : public Presenter {
 public:
  explicit ScriptedPresenter(double turn_s) : turn_s_(turn_s) {}
  void present(const TextScreen& /*screen*/, const ShownFrame& /*frame*/, double /*now_s*/) override {}
  void catchUp(double now_s) override { caughtUp_s.push_back(now_s); }
  [[nodiscard]] double nextChange_s(double now_s) const override {
    return turn_s_ > 0 ? (std::floor(now_s / turn_s_) + 1.0) * turn_s_ : kNever;
  }
  std::vector<double> caughtUp_s;

 private:
  double turn_s_;
};

std::deque<std::pair<double, Key>> plainKeysAt(const std::vector<double>& times_s) {
  std::deque<std::pair<double, Key>> keys;
  for (const double time_s : times_s) keys.emplace_back(time_s, Key::plain('a'));
  return keys;
}

struct Platform {
  Platform(std::deque<std::pair<double, Key>> keys, double turn_s)
      : port(std::move(keys)), presenter(turn_s), backend(presenter, port) {}
  ScriptedPort port;
  ScriptedPresenter presenter;
  PlatformBackend backend;
};

TEST(PlatformBackend, AWaitForAKeyEndsOnTheKeyAndShowsEveryBlinkTurnMeanwhile) {
  Platform p(plainKeysAt({1.2}), 0.5);
  p.backend.waitForKey(10.0);
  EXPECT_DOUBLE_EQ(p.port.now_s, 1.2);
  EXPECT_EQ(p.port.wakes_s, (std::vector<double>{0.5, 1.0, 1.5}));
  EXPECT_EQ(p.presenter.caughtUp_s, (std::vector<double>{0.0, 0.5, 1.0})) << "before each wait";
  EXPECT_TRUE(p.backend.takeKey(Taps::Dropped).has_value());
}

TEST(PlatformBackend, WithNothingDueAWaitForAKeySleepsUntilTheDeadlineOrForever) {
  Platform late(plainKeysAt({30.0}), 0.0);
  late.backend.waitForKey(4.0);
  EXPECT_DOUBLE_EQ(late.port.now_s, 4.0);
  EXPECT_EQ(late.port.wakes_s, (std::vector<double>{4.0}));
  EXPECT_FALSE(late.backend.takeKey(Taps::Dropped).has_value());

  Platform forever(plainKeysAt({30.0}), 0.0);
  forever.backend.waitForKey(kNever);
  EXPECT_EQ(forever.port.wakes_s, (std::vector<double>{kNever})) << "no time-out at all";
  EXPECT_DOUBLE_EQ(forever.port.now_s, 30.0);
}

TEST(PlatformBackend, AWaitWakesForTheFirstOfTheDeadlineThePicturesChangeAndWhatThePlatformHasDue) {
  Platform p(plainKeysAt({}), 0.5);
  p.port.due_s = 0.3;  // half a key's sequence, to be decided then
  p.backend.sleepUntil(1.2);
  EXPECT_EQ(p.port.wakes_s, (std::vector<double>{0.3, 0.5, 1.0, 1.2}));
}

TEST(PlatformBackend, ASleepGoesOnThroughKeysToItsDeadlineExactlyAndLeavesThemForTheGame) {
  Platform p(plainKeysAt({0.2, 0.3}), 0.5);
  p.backend.sleepUntil(1.25);
  EXPECT_DOUBLE_EQ(p.port.now_s, 1.25);
  EXPECT_EQ(p.port.wakes_s, (std::vector<double>{0.5, 0.5, 0.5, 1.0, 1.25}));
  EXPECT_TRUE(p.backend.takeKey(Taps::Dropped).has_value());
  EXPECT_TRUE(p.backend.takeKey(Taps::Dropped).has_value());
  EXPECT_FALSE(p.backend.takeKey(Taps::Dropped).has_value());
}

TEST(PlatformBackend, ADeadlineAlreadyPastTakesWhatHasArrivedAndDoesNotWait) {
  Platform p(plainKeysAt({0.0}), 0.5);
  p.port.now_s = 2.0;
  p.backend.sleepUntil(1.0);
  EXPECT_TRUE(p.port.wakes_s.empty());
  p.backend.waitForKey(kNever);
  EXPECT_TRUE(p.port.wakes_s.empty()) << "a key is there already";
}

TEST(PlatformBackend, KeysTypedAheadAreHeldOnceFifteenAtMostAndTheFirstAreKept) {
  std::deque<std::pair<double, Key>> keys;
  for (int i = 0; i < 20; ++i) keys.emplace_back(0.0, Key::plain(static_cast<char>('a' + i)));
  Platform p(keys, 0.0);
  p.backend.sleepUntil(1.0);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(p.backend.takeKey(Taps::Dropped), Key::plain(static_cast<char>('a' + i)));
  EXPECT_FALSE(p.backend.takeKey(Taps::Dropped).has_value()) << "the last five found the keys full";
}

TEST(PlatformBackend, TapsAreTakenOnlyWhenAskedForAndDroppedKeysAreGone) {
  const Key tap = Key::tapAt(Tap{.halfRow = 3, .halfColumn = 4});
  Platform p(std::deque<std::pair<double, Key>>{{0.0, tap}, {0.0, Key::Enter}, {0.0, tap}, {5.0, Key::Esc}},
             0.0);
  EXPECT_EQ(p.backend.takeKey(Taps::Dropped), Key::Enter) << "a wait for a key alone lets a tap go";
  EXPECT_EQ(p.backend.takeKey(Taps::Taken), tap);
  p.port.now_s = 6.0;
  p.backend.dropKeys();
  EXPECT_FALSE(p.backend.takeKey(Taps::Taken).has_value()) << "what had arrived is dropped too";
}

TEST(PlatformBackend, TheTimeOfDayIsReadOnceAndGoesOnWithTheSteadyClock) {
  Platform p(plainKeysAt({}), 0.0);
  p.port.localTimeOfDay_s = 7200.0;  // the clocks go forward an hour: the game sees nothing of it
  p.port.now_s = 90.0;
  EXPECT_DOUBLE_EQ(p.backend.timeOfDayNow_s(), 3690.0);
}

}  // namespace
}  // namespace zorvana
