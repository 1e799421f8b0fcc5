// SPDX-License-Identifier: GPL-2.0-or-later
// What a library writes to standard error while the game owns the terminal is held
// back, and written out in full once the terminal is given back.
#include "terminal/error_capture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace zorvana::terminal {
namespace {

// Standard error goes to a file for the test, and comes back afterwards.
class ErrorCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fflush(stderr);
    char name[] = "/tmp/tk5vorn-stderr-XXXXXX";
    file_ = ::mkstemp(name);
    ASSERT_GE(file_, 0);
    ::unlink(name);
    original_ = ::dup(STDERR_FILENO);
    ::dup2(file_, STDERR_FILENO);
  }
  void TearDown() override {
    ::dup2(original_, STDERR_FILENO);
    ::close(original_);
    ::close(file_);
  }
  std::string written() const {
    std::string text(2 * ErrorCapture::kMostKeptBytes, '\0');
    const ssize_t length = ::pread(file_, text.data(), text.size(), 0);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
  }

 private:
  int file_ = -1;
  int original_ = -1;
};

TEST_F(ErrorCaptureTest, WhatIsWrittenMeanwhileComesOutOnlyOnceItEnds) {
  const std::string message = "Failed to create secure directory: Permission denied\n";
  // More than a pipe holds, from another thread as a sound library's would be.
  const std::string flood(200'000, 'x');
  {
    ErrorCapture capture;
    std::thread library([&] {
      std::fputs(message.c_str(), stderr);
      std::fflush(stderr);
      ssize_t done = 0;
      while (done < static_cast<ssize_t>(flood.size())) {
        const ssize_t n =
            ::write(STDERR_FILENO, flood.data() + done, flood.size() - static_cast<std::size_t>(done));
        if (n <= 0) break;
        done += n;
      }
    });
    // The game drains the pipe whenever it waits.
    while (capture.caught().size() < message.size() + flood.size()) capture.drain();
    library.join();
    EXPECT_EQ(written(), "") << "nothing drawn over the game";
  }
  EXPECT_EQ(written(), message + flood);
}

TEST_F(ErrorCaptureTest, BeyondTheBytesKeptOnlyTheirNumberIsTold) {
  {
    ErrorCapture capture;
    const std::string block(std::size_t{64} * 1024, 'y');
    for (std::size_t total = 0; total < ErrorCapture::kMostKeptBytes + 3 * block.size();
         total += block.size()) {
      ASSERT_EQ(::write(STDERR_FILENO, block.data(), block.size()), static_cast<ssize_t>(block.size()));
      capture.drain();
    }
  }
  const std::string text = written();
  EXPECT_EQ(text.find_first_not_of('y'), ErrorCapture::kMostKeptBytes);
  EXPECT_EQ(text.substr(ErrorCapture::kMostKeptBytes), "(196608 more bytes of messages were not kept)\n");
}

}  // namespace
}  // namespace zorvana::terminal
