// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Standard error, held while the game owns the terminal: what a library writes there
// (the sound server's client, for one) would be drawn over the game's page. It goes
// to a pipe instead, which the back end drains whenever it waits, and is written to
// the real standard error once the terminal has been given back. What has been taken
// from the pipe lies in a buffer of fixed place and size whose bytes, once counted,
// never change, so that a signal that ends the program can still write them out.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>

namespace zorvana::terminal {

class ErrorCapture {
 public:
  // Kept in full up to this many bytes; beyond them only their number.
  static constexpr std::size_t kMostKeptBytes = 1U << 20U;

  ErrorCapture();
  // Puts standard error back and writes out what was caught.
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  // Readable when something has been written; -1 when standard error is not held.
  [[nodiscard]] int readFd() const { return readFd_; }
  // The standard error of before, for a signal that ends the program; -1 if none.
  [[nodiscard]] int savedFd() const { return savedFd_; }
  // Takes what the pipe holds, without waiting.
  void drain();
  // What has been caught so far.
  [[nodiscard]] std::string_view caught() const { return {kept_.get(), keptLength_.load()}; }
  // The same for a signal handler: the buffer, and how many of its bytes are caught.
  [[nodiscard]] const char* keptBytes() const { return kept_.get(); }
  [[nodiscard]] const std::atomic<std::size_t>& keptLength() const { return keptLength_; }
  // Puts standard error back and writes out what was caught; once only.
  void release();

 private:
  int savedFd_ = -1;
  int readFd_ = -1;
  std::unique_ptr<char[]> kept_;
  std::atomic<std::size_t> keptLength_{0};
  std::size_t dropped_ = 0;
};

}  // namespace zorvana::terminal
