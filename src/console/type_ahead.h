// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys typed ahead of the game, held as the PC's keyboard buffer held them: at
// most 15, in a buffer of fixed size, and a key that finds it full is dropped. So
// no flood of input (a paste of megabytes, a stuck key) can grow the game, and a
// key typed after it waits behind 15 at the most.
#include <array>
#include <cstddef>

#include "console/keys.h"

namespace zorvana {

class TypeAhead {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False when the buffer is full and the key is dropped.
  bool push(Key key) {
    if (count_ == kCapacity) return false;
    keys_[(first_ + count_) % kCapacity] = key;
    ++count_;
    return true;
  }
  // The oldest key; the buffer must not be empty.
  Key pop() {
    const Key key = keys_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    return key;
  }
  void clear() {
    first_ = 0;
    count_ = 0;
  }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] std::size_t size() const { return count_; }

 private:
  std::array<Key, kCapacity> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace zorvana
