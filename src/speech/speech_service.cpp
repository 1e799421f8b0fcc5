// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/speech_service.h"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <ctime>

#if defined(ZORVANA_SPEECHD)
#include <libspeechd.h>
#include "speech/library_symbol.h"
#endif

namespace zorvana::speech {

#if defined(ZORVANA_SPEECHD)
namespace {

// The few functions of the client library the game needs, found in it at run time.
struct SpeechdLibrary {
  decltype(&spd_open2) open = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;
};

// Stays loaded for the rest of the run, as a connection may be open until the end.
bool loadSpeechd(SpeechdLibrary& speechd) {
  void* library = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  return findFunction(library, "spd_open2", speechd.open) &&
         findFunction(library, "spd_close", speechd.close) && findFunction(library, "spd_say", speechd.say) &&
         findFunction(library, "spd_cancel", speechd.cancel) &&
         findFunction(library, "spd_set_language", speechd.setLanguage);
}

// A write to a service that has gone away would raise SIGPIPE, which ends a program
// that has not set it aside: held back on this thread for the call, and one that the
// call raised is taken, so that the call fails instead.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    pendingBefore_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    held_ = pthread_sigmask(SIG_BLOCK, &pipe_, &before_) == 0;
  }
  ~PipeSignalHeld() {
    if (!held_) return;
    sigset_t pending;
    sigemptyset(&pending);
    if (!pendingBefore_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      const timespec none{};
      sigtimedwait(&pipe_, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t before_{};
  bool pendingBefore_ = false;
  bool held_ = false;
};

class SpeechdOutput final : public SpeechOutput {
 public:
  SpeechdOutput(const SpeechdLibrary& speechd, SPDConnection* connection)
      : speechd_(speechd), connection_(connection) {}
  ~SpeechdOutput() override {
    const PipeSignalHeld held;
    speechd_.close(connection_);
  }
  SpeechdOutput(const SpeechdOutput&) = delete;
  SpeechdOutput& operator=(const SpeechdOutput&) = delete;

  // Priority "message": each line is said in full after the one before, and another
  // program's chatter does not cut it off; only the game's own stop does.
  void say(const std::string& words) override {
    if (lost_) return;
    const PipeSignalHeld held;
    lost_ = speechd_.say(connection_, SPD_MESSAGE, words.c_str()) < 0;
  }
  void stop() override {
    if (lost_) return;
    const PipeSignalHeld held;
    lost_ = speechd_.cancel(connection_) != 0;
  }

 private:
  const SpeechdLibrary& speechd_;
  SPDConnection* connection_;
  bool lost_ = false;  // the service went away: the game plays on without it
};

}  // namespace

SpeechServiceOpening openSpeechService(const std::string& clientName) {
  static SpeechdLibrary speechd;
  static const bool loaded = loadSpeechd(speechd);
  if (!loaded) return {nullptr, "the speech service's client library (libspeechd) is not installed"};
  char* error = nullptr;
  SPDConnection* connection = nullptr;
  {
    const PipeSignalHeld held;
    connection = speechd.open(clientName.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  }
  if (connection == nullptr) {
    std::string problem = "no speech service answers";
    if (error != nullptr) {
      // The library's own words, which end with a newline.
      std::string why = error;
      while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back())) != 0) why.pop_back();
      if (!why.empty()) problem += " (" + why + ")";
    }
    std::free(error);  // NOLINT(cppcoreguidelines-no-malloc): the library's own allocation
    return {nullptr, problem};
  }
  std::free(error);  // NOLINT(cppcoreguidelines-no-malloc): the library's own allocation
  // The game's words are English, whatever the player's usual language.
  {
    const PipeSignalHeld held;
    speechd.setLanguage(connection, "en");
  }
  return {std::make_unique<SpeechdOutput>(speechd, connection), ""};
}
#else
SpeechServiceOpening openSpeechService(const std::string& /*clientName*/) {
  return {nullptr, "this build of the game cannot speak"};
}
#endif

}  // namespace zorvana::speech
