// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys typed ahead of the game, held as the PC's keyboard buffer held them: at
// most 15, in a buffer of fixed size, and a key that finds it full is dropped. So
// no flood of input (a paste of megabytes, a stuck key) can grow the game, and a
// key typed after it waits behind 15 at the most.
#include <array>
#include <cstddef>
#include <string>

namespace zorvana {

class TypeAhead {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False when the buffer is full and the key is dropped.
  bool push(std::string key) {
    if (count_ == kCapacity) return false;
    keys_[(first_ + count_) % kCapacity] = std::move(key);
    ++count_;
    return true;
  }
  // The oldest key; the buffer must not be empty.
  std::string pop() {
    std::string key = std::move(keys_[first_]);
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
  // A key is one to four characters: held within each string, no memory is taken.
  std::array<std::string, kCapacity> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace zorvana
