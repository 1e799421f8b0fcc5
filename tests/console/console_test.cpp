// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "console/keys.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana {
namespace {

// Drives a Console over a back end on a virtual clock and a file store held in memory, so waits,
// tones, keys and file faults can be checked to exact values. A test scripts input or faults
// first, calls the console, then reads what the back end recorded or how far its clock moved. The
// fixture starts the time of day at 36000 s, ten in the morning, while now_s() counts from 0. The
// console holds on to the back end and the files, so they are declared before it and destroyed
// after it. Tests that need another time of day build the same three objects themselves, in the
// same order.
struct ConsoleFixture : ::testing::Test {
  HeadlessBackend backend{10 * 3600.0};
  MemoryFileStore files;
  Console console{backend, files};
};

using ConsoleTones = ConsoleFixture;

// The first tone covers ticks 0 to 3 and the second 3 to 5. The second call returns at tick 3,
// when its own tone starts, not at tick 5 when it ends.
TEST_F(ConsoleTones, TwoTonesInARowSoundInTurnAndTheSecondCallWaits) {
  console.playTone(2500, 3);
  EXPECT_DOUBLE_EQ(backend.now_s(), 0.0) << "the first tone returns at once";
  console.playTone(50, 2);
  ASSERT_EQ(backend.tones().size(), 2U);
  const Tone& first = backend.tones()[0];
  const Tone& second = backend.tones()[1];
  EXPECT_DOUBLE_EQ(first.frequency_hz, 2500);
  EXPECT_DOUBLE_EQ(first.duration_s, 3 * kTickSeconds);
  EXPECT_DOUBLE_EQ(second.frequency_hz, 50);
  EXPECT_DOUBLE_EQ(second.start_s, first.end_s()) << "back to back";
  EXPECT_DOUBLE_EQ(backend.now_s(), first.end_s()) << "the second call waited for the first tone";
}

// Each tone lasts 600/900, two thirds of a tick, so sixteen end at 10 2/3 ticks. Rounding each to
// whole ticks would end them at 16, far outside the tolerance, which leaves room for
// floating-point error alone.
TEST_F(ConsoleTones, FractionalTicksChainWithoutDrift) {
  for (int i = 0; i < 16; ++i) console.playTone(600 + 40 * i, 600.0 / 900.0);
  const Tone& last = backend.tones().back();
  EXPECT_NEAR(last.end_s(), 16 * (600.0 / 900.0) * kTickSeconds, 1e-12);
}

TEST_F(ConsoleTones, ABeepIsAShortWarningToneInTheSameQueue) {
  console.playTone(5000, 8);
  console.beep();
  ASSERT_EQ(backend.tones().size(), 2U);
  EXPECT_TRUE(backend.tones()[1].isBeep);
  EXPECT_DOUBLE_EQ(backend.tones()[1].frequency_hz, kBeepFrequencyHz);
  EXPECT_DOUBLE_EQ(backend.tones()[1].duration_s, kBeepSeconds);
  EXPECT_DOUBLE_EQ(backend.tones()[1].start_s, 8 * kTickSeconds);
}

using ConsoleKeys = ConsoleFixture;

TEST_F(ConsoleKeys, AKeyComesAfterEmptyPollsAsThePcGaveIt) {
  backend.press(Key::F2, 1.0).press(Key::plain('a'));
  // F2 is due after 1 s of virtual time, so the early polls come back empty. The loop ends because
  // an empty poll sleeps and so moves the clock on.
  std::optional<Key> key;
  while (!(key = console.pollKey())) {
  }
  EXPECT_EQ(key, Key::F2);
  EXPECT_TRUE(key->isExtended());
  EXPECT_EQ(key->scanCode(), 60);
  EXPECT_EQ(key->character(), '\0');
  const Key a = console.nextKey();
  EXPECT_TRUE(a.isCharacter());
  EXPECT_EQ(a.character(), 'a');
  EXPECT_EQ(a.scanCode(), 0);
}

TEST_F(ConsoleKeys, TapsComeInAmongTheKeysOnlyWhereTheGameTakesThem) {
  // The script puts the tap ahead of F2. nextKey() passes over it to reach the key, whereas
  // nextInput() below returns the tap first and F2 on the following call.
  backend.tap({3, 4}).press(Key::F2);
  EXPECT_EQ(console.nextKey(), Key::F2);  // the tap was let go: nothing to warn about
  backend.tap({5, 6}).press(Key::F2);
  const Key tap = console.nextInput();
  ASSERT_TRUE(tap.isTap());
  EXPECT_EQ(tap.tap(), (Tap{5, 6}));
  EXPECT_EQ(console.nextInput(), Key::F2);
  // Taken only while asked for: one that arrives meanwhile waits, then goes.
  backend.tap({7, 8}).press(Key::F5);
  EXPECT_EQ(console.nextKey(), Key::F5);
}

// How long one poll that finds no key sleeps, from a time of day, when the game
// says what can change next; a key is due 5 s on.
TEST(ConsoleIdleWaits, AnEmptyPollSleepsUntilTheNextThingThatCanChange) {
  struct Case {
    const char* what;
    double startTimeOfDay_s;
    NextChange next;
    double readingBefore_s;  // how long before the poll the game read the clock; < 0: it did not
    double sleptUntilTimeOfDay_s;
  };
  const double tick = kTickSeconds;
  // The console's clock moves in whole ticks, so a new second shows at the first tick at or after
  // it. That is why this rounds up, while the next-tick cases use floor plus one to get a tick
  // strictly later than the poll.
  const double firstTickOfSecond1 = std::ceil(36001.0 / tick) * tick;
  // In the fourth case the game reads the clock at 36000.9 and polls at 36001.2. The second it
  // last saw is already over, so the poll sleeps just to the next tick instead of waiting for
  // 36002. In the midnight case the sleep ends at the first tick at or after 86400 s, and
  // subtracting 86400 gives the time of day after the wrap.
  const Case cases[] = {
      {"only a key", 36000.5, NextChange::OnlyByKey, -1, 36005.5},
      {"the next tick", 36000.5, NextChange::NextTick, -1, (std::floor(36000.5 / tick) + 1) * tick},
      {"the next whole second", 36000.5, NextChange::NextSecond, -1, firstTickOfSecond1},
      {"a second passed since the reading", 36000.9, NextChange::NextSecond, 0.3,
       (std::floor(36001.2 / tick) + 1) * tick},
      {"midnight", 86399.5, NextChange::NextSecond, -1, std::ceil(86400.0 / tick) * tick - 86400.0},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend{c.startTimeOfDay_s};
    MemoryFileStore files;
    Console console{backend, files};
    backend.press(Key::Enter, 5.0);
    if (c.readingBefore_s >= 0) {
      // The result is dropped on purpose: the call matters because the console measures NextSecond
      // from the game's last reading. The back end's clock is then advanced directly, which is no
      // reading.
      console.secondsSinceMidnight();
      backend.advance(c.readingBefore_s);
    }
    // The poll is empty even when it slept right up to the key's arrival at 5 s; the key is left
    // for a later poll.
    EXPECT_EQ(console.pollKey(c.next), std::nullopt) << c.what;
    EXPECT_NEAR(backend.timeOfDayNow_s(), c.sleptUntilTimeOfDay_s, 2e-6) << c.what;
  }
}

TEST_F(ConsoleKeys, FlushDiscardsEveryKeyTypedAhead) {
  backend.typeAhead({Key::Down, Key::Up, Key::Left});
  std::optional<Key> key;
  while (!(key = console.pollKey())) {
  }
  EXPECT_EQ(key, Key::Down);
  console.flushTypeAhead();
  // ScriptEnded means the script has nothing more to give. Had Up or Left survived the flush, this
  // poll would have returned it instead of throwing.
  EXPECT_THROW(console.pollKey(), ScriptEnded);
}

TEST_F(ConsoleKeys, TheTypeAheadHoldsFifteenKeysAndDropsTheOnesThatFindItFull) {
  std::vector<Key> typed;
  // The letters a to t make 20 keys, so p to t find the type-ahead full. Esc arrives a second
  // later, after polling has made room, and becomes the sixteenth key taken.
  for (char c = 'a'; c <= 't'; ++c) typed.push_back(Key::plain(c));
  backend.typeAhead(typed);
  backend.press(Key::Esc, 1.0);
  std::vector<Key> taken;
  while (taken.size() < 16) {
    if (const std::optional<Key> key = console.pollKey()) taken.push_back(*key);
  }
  typed.resize(15);
  typed.push_back(Key::Esc);
  EXPECT_EQ(taken, typed) << "a to o, then Esc typed once there was room again";
}

TEST(ConsoleClockTest, AdvancesInWholeTicksAndWrapsAtMidnight) {
  HeadlessBackend backend{86400.0 - 0.5};
  MemoryFileStore files;
  Console console{backend, files};
  const double before = console.secondsSinceMidnight();
  EXPECT_NEAR(before, 86399.5, kTickSeconds);
  EXPECT_DOUBLE_EQ(std::fmod(before / kTickSeconds, 1.0), 0.0) << "a whole number of ticks";
  EXPECT_EQ(console.timeOfDayText(), "23:59:59");
  // From half a second before midnight, 0.6 s leads to 0.1 s into the new day. The bound of 0.2 s
  // would fail if the reading ran on past 86400.
  backend.advance(0.6);
  EXPECT_LT(console.secondsSinceMidnight(), 0.2);
  EXPECT_EQ(console.timeOfDayText(), "00:00:00");
}

TEST(ConsoleClockTest, TimeOfDayTextHasLeadingZeros) {
  // This is 11229.5 s; the half second is dropped, not rounded up, so the text ends in 09.
  HeadlessBackend backend{3 * 3600 + 7 * 60 + 9.5};
  MemoryFileStore files;
  Console console{backend, files};
  EXPECT_EQ(console.timeOfDayText(), "03:07:09");
}

using ConsoleFailures = ConsoleFixture;

TEST_F(ConsoleFailures, WithoutAHandlerAFailureIsThrownOn) {
  // The return type is spelled out because the two returns, a FileFault and std::nullopt, have
  // different types and could not be deduced. An empty result lets the operation go ahead.
  files.setFaultHook([](int, FileOperation op, const std::string&) -> std::optional<FileFault> {
    if (op == FileOperation::Open) return FileFault{FailureKind::Other};
    return std::nullopt;
  });
  EXPECT_THROW(console.guarded([&] { return files.open("x", FileAccess::ReadWrite); }), FileFailure);
}

TEST_F(ConsoleFailures, AfterTheHandlerReturnsTheWholeOperationRunsAgain) {
  // Two faults give three runs: the first two fail at the read and call the handler, and the third
  // succeeds.
  int faultsLeft = 2;
  files.setFaultHook([&](int, FileOperation op, const std::string&) -> std::optional<FileFault> {
    if (op == FileOperation::Read && faultsLeft > 0) {
      --faultsLeft;
      return FileFault{FailureKind::DriveNotReady};
    }
    return std::nullopt;
  });
  std::vector<FailureKind> handled;
  console.setFailureHandler([&](FailureKind kind) { handled.push_back(kind); });
  int attempts = 0;
  const FileId file = files.open("x", FileAccess::ReadWrite);
  console.guarded([&] {
    // Counted before the read, so runs that fail are included. A retry of the read alone would
    // leave this at 1.
    ++attempts;
    std::uint8_t byte = 0;
    files.readAt(file, 0, std::span<std::uint8_t>(&byte, 1));
  });
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(handled, (std::vector<FailureKind>{FailureKind::DriveNotReady, FailureKind::DriveNotReady}));
}

}  // namespace
}  // namespace zorvana
