// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/polite_speaker.h"

namespace zorvana::speech {

// Passes lines to the output; an empty one leaves the key press pending.
void PoliteSpeaker::say(const std::string& words) {
  if (words.empty()) return;
  if (acted_) output_->stop();
  acted_ = false;
  output_->say(words);
}

}  // namespace zorvana::speech
