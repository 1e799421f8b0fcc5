// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the game's spoken lines go: the desktop's speech service, or a test's record.
#include <string>

namespace zorvana::speech {

class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;
  // Queues a line (UTF-8) after whatever this game has still to say.
  virtual void say(const std::string& words) = 0;
  // Cuts off the line being said and drops the ones queued behind it.
  virtual void stop() = 0;
};

}  // namespace zorvana::speech
