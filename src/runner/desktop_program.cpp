// SPDX-License-Identifier: GPL-2.0-or-later
#include "runner/desktop_program.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "audio/system_tone_sink.h"
#include "console/printable_text.h"
#include "host/posix_file_store.h"
#include "host/remote_session.h"
#include "playfolder/data_folder.h"
#include "playfolder/front_end_start.h"
#include "playfolder/progress_file.h"
#include "runner/run_program.h"
#include "session/session_log.h"
#include "speech/game_speech.h"

namespace zorvana::runner {
namespace {

// Every message may hold outside text (a folder's name, the terminal's type): it is
// printed with its controls shown as escapes.
void sayOnStandardError(const DesktopProgram& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program.name(), printableText(message).c_str());
}

std::optional<std::filesystem::path> progressFolderOfThisProcess() {
  const auto data = playfolder::dataFolder(playfolder::environmentOfThisProcess());
  if (!data) return std::nullopt;
  return playfolder::progressFolder(*data);
}

class DesktopEdition : public Edition {
 public:
  DesktopEdition(DesktopProgram& program, const playfolder::CommandLine& line, std::filesystem::path folder,
                 std::string seriesTitle, ToneSink* sound, speech::PoliteSpeaker* speaker,
                 host::PosixFileStore& files)
      : program_(program),
        line_(line),
        folder_(std::move(folder)),
        seriesTitle_(std::move(seriesTitle)),
        sound_(sound),
        speaker_(speaker),
        files_(files),
        log_(progressFolderOfThisProcess()) {}

  void withBackend(const std::function<void(Backend&)>& play) override {
    program_.withBackend(line_, sound_, speaker_, [&](Backend& backend) {
      // What ends the game at its waits ends it in a record file's lock wait too.
      files_.setWhileWaiting([&backend] { backend.endIfEndedFromOutside(); });
      const struct Forget {
        host::PosixFileStore& files;
        ~Forget() { files.setWhileWaiting(nullptr); }
      } forget{files_};
      play(backend);
    });
  }
  void prepare(Game& game) override {
    game.plan = {line_.inOrder ? ChoiceOrder::InFile : ChoiceOrder::Random, &log_};
    if (!seriesTitle_.empty()) game.seriesTitle = seriesTitle_;
  }
  [[nodiscard]] std::string whereIs(const std::string& fileName) const override {
    return playfolder::pathInPlayFolder(fileName).string();
  }
  [[nodiscard]] std::string place() const override { return folder_.string(); }
  [[nodiscard]] std::string adviceFor(const FileFailure& failure) const override {
    return playfolder::adviceForFile(playfolder::pathInPlayFolder(failure.fileName()), failure.reason());
  }
  // What the game kept first: trouble with the progress kept on standard error, the
  // words solved on standard output, for the player to take away.
  void tell(const Ending& ending) override {
    for (const std::string& warning : log_.warnings()) sayOnStandardError(program_, warning);
    std::fputs(log_.wordsText().c_str(), stdout);
    std::fflush(stdout);
    if (ending.message.empty()) return;
    sayOnStandardError(program_, ending.message);
    if (ending.displayUsable) program_.show(ending.message);
  }
  [[nodiscard]] int signalToFinish() const override { return program_.signalToFinish(); }

 private:
  DesktopProgram& program_;
  const playfolder::CommandLine& line_;
  std::filesystem::path folder_;
  std::string seriesTitle_;  // empty for the whole shipped series, named as it always was
  ToneSink* sound_;
  speech::PoliteSpeaker* speaker_;
  host::PosixFileStore& files_;
  session::SessionLog log_;
};

}  // namespace

int runDesktopProgram(DesktopProgram& program, std::span<const char* const> arguments) {
  const playfolder::CommandLine line = playfolder::parseCommandLine(arguments);
  if (const auto status = playfolder::answerWithoutPlaying(line, program.name())) return *status;
  if (const std::string refusal = program.cannotPlayHere(); !refusal.empty()) {
    sayOnStandardError(program, refusal);
    return 1;
  }
  const auto complain = [&](const std::string& message) {
    sayOnStandardError(program, message);
    program.show(message);
    return 1;
  };
  const playfolder::PlayFolder place = playfolder::playFolderOfThisProcess(line);
  if (!place.problem.empty()) return complain(place.problem);
  // By the folder's descriptor: the folder found, whatever its path names by now.
  if (fchdir(place.descriptor.get()) != 0) return complain("cannot play in " + place.folder.string());
  host::PosixFileStore files;
  // Opens the sound device in the background; none for a player over ssh, whose sound
  // would come out of this computer, not theirs.
  const std::unique_ptr<ToneSink> sound = host::sessionIsRemote() ? nullptr : makeSystemToneSink();
  // Connected before the game's screen is up, so that a missing service is told where
  // the player sees it.
  const speech::GameSpeech speech = speech::startGameSpeech(
      line.speak ? speech::SpeechAsked::Yes : speech::SpeechAsked::No, program.name());
  if (!speech.problem.empty()) sayOnStandardError(program, speech::unavailableText(speech.problem));
  DesktopEdition edition(program, line, place.folder, place.seriesTitle, sound.get(), speech.speaker.get(),
                         files);
  return runProgram(edition, files);
}

}  // namespace zorvana::runner
