// SPDX-License-Identifier: GPL-2.0-or-later
#include "audio/tone_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zorvana {
namespace {

// Checks that a queue of fixed capacity passes tones between two threads in order and turns a push
// away when full, with push and pop both returning at once so that the callers do the retrying.
TEST(ToneQueue, HandsEveryToneOverInOrderBetweenTwoThreads) {
  ToneQueue queue;
  constexpr int kTones = 200000;
  std::vector<double> received;
  received.reserve(kTones);
  std::thread consumer([&] {
    while (received.size() < kTones) {
      if (const auto tone = queue.pop()) received.push_back(tone->frequency_hz);
    }
  });
  for (int i = 0; i < kTones; ++i) {
    const Tone tone{static_cast<double>(i), i * 0.5, 0.5, false};
    while (!queue.push(tone)) std::this_thread::yield();
  }
  // Only after the join may this thread read the vector that the consumer fills.
  consumer.join();
  for (int i = 0; i < kTones; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)], i);
}

TEST(ToneQueue, AFullQueueRefusesRatherThanWaits) {
  ToneQueue queue;
  for (std::size_t i = 0; i < ToneQueue::kCapacity; ++i)
    ASSERT_TRUE(queue.push(Tone{100.0 + i, 0, 1, false}));
  EXPECT_FALSE(queue.push(Tone{1.0, 0, 1, false}));
  EXPECT_EQ(queue.pop()->frequency_hz, 100.0);
  EXPECT_TRUE(queue.push(Tone{2.0, 0, 1, false}));
  std::optional<Tone> last;
  while (const auto tone = queue.pop()) last = tone;
  // The refused 1.0 left no trace: one pop freed one slot, 2.0 took it and comes out last.
  EXPECT_EQ(last->frequency_hz, 2.0);
}

}  // namespace
}  // namespace zorvana
