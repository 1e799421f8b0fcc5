// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Speaks the game's announcements as a polite live region does: each new line waits
// for the one before to be said, unless the player has typed a key since that line,
// for then what was being said is stale (a count the next move has changed).
#include <memory>
#include <string>

#include "speech/speech_output.h"

namespace zorvana::speech {

class PoliteSpeaker {
 public:
  explicit PoliteSpeaker(std::unique_ptr<SpeechOutput> output) : output_(std::move(output)) {}

  // A line the game has to tell; an empty one is not said.
  void say(const std::string& words);
  // A key of the player's has reached the game: the next line cuts off what is still said.
  void playerActed() { acted_ = true; }

 private:
  std::unique_ptr<SpeechOutput> output_;
  bool acted_ = false;
};

}  // namespace zorvana::speech
