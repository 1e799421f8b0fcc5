// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/game_speech.h"

#include "speech/screen_reader.h"
#include "speech/speech_service.h"

namespace zorvana::speech {

// Decides whether the game speaks and opens the service, giving a speaker, a problem or neither.
GameSpeech startGameSpeech(SpeechAsked asked, const std::string& program) {
  // Yes skips the screen reader query; unasked silence leaves the problem empty, so nothing is
  // reported.
  if (asked == SpeechAsked::No && !screenReaderRunning()) return {};
  SpeechServiceOpening opening = openSpeechService(program);
  if (!opening.output) return {nullptr, opening.problem};
  return {std::make_unique<PoliteSpeaker>(std::move(opening.output)), ""};
}

std::string unavailableText(const std::string& problem) {
  return "speech is not available: " + problem + "; the game plays without it";
}

}  // namespace zorvana::speech
