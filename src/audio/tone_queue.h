// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Hands tones from the game thread to the sound device's callback without a lock:
// one thread pushes, one thread pops, and neither ever waits for the other.
#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

#include "console/tone.h"

namespace zorvana {

class ToneQueue {
 public:
  static constexpr std::size_t kCapacity = 256;

  // Game thread. False when the queue is full: the tone is dropped, never waited for.
  bool push(const Tone& tone) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
    slots_[tail % kCapacity] = tone;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Device callback.
  std::optional<Tone> pop() {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    const Tone tone = slots_[head % kCapacity];
    head_.store(head + 1, std::memory_order_release);
    return tone;
  }

 private:
  static_assert(std::atomic<std::size_t>::is_always_lock_free);

  std::array<Tone, kCapacity> slots_{};
  // Apart, so that the two threads do not fight over one cache line.
  alignas(64) std::atomic<std::size_t> head_{0};  // written by the callback only
  alignas(64) std::atomic<std::size_t> tail_{0};  // written by the game thread only
};

}  // namespace zorvana
