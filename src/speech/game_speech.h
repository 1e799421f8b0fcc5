// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Speech for a game program at its start: on when the player asks for it, or when the
// desktop says that a screen reader is running; off otherwise.
#include <memory>
#include <string>

#include "speech/polite_speaker.h"

namespace zorvana::speech {

enum class SpeechAsked { No, Yes };

struct GameSpeech {
  std::unique_ptr<PoliteSpeaker> speaker;  // null when the game is silent
  std::string problem;                     // why speech was wanted and is not available; empty otherwise
};

[[nodiscard]] GameSpeech startGameSpeech(SpeechAsked asked, const std::string& program);

// What the player is told, once, when speech was wanted and cannot be had.
[[nodiscard]] std::string unavailableText(const std::string& problem);

}  // namespace zorvana::speech
