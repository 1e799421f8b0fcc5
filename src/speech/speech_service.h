// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop's speech service (speech-dispatcher, which the desktop's and the
// console's screen readers speak through), reached through its own client library.
// The library is loaded only here, when speech is asked for: a game that does not
// speak never loads it.
#include <memory>
#include <string>

#include "speech/speech_output.h"

namespace zorvana::speech {

struct SpeechServiceOpening {
  std::unique_ptr<SpeechOutput> output;  // null when there is no service to speak through
  std::string problem;                   // then why, in a few words
};

// Connects as `clientName`, at the address the environment gives (SPEECHD_ADDRESS)
// or the user's own, starting the user's service as the library does for every client.
SpeechServiceOpening openSpeechService(const std::string& clientName);

}  // namespace zorvana::speech
