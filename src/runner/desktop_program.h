// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A program of the game on this computer (the terminal's, the window's): its options,
// the folder it plays in and the files there, its sound, and every failure told on
// standard error, the same in each; the program itself gives only its back end and
// where else it tells the player.
#include <functional>
#include <span>
#include <string>

#include "console/backend.h"
#include "console/tone_sink.h"
#include "playfolder/command_line.h"

namespace zorvana::speech {
class PoliteSpeaker;
}

namespace zorvana::runner {

class DesktopProgram {
 public:
  virtual ~DesktopProgram() = default;
  [[nodiscard]] virtual const char* name() const = 0;
  // Why the game cannot be played from where it was started (no terminal, no
  // desktop), asked once the options are read and before anything is opened or
  // written; empty when it can.
  [[nodiscard]] virtual std::string cannotPlayHere() const { return {}; }
  // One game on the program's back end, made for it with these options, this sound
  // (none for a player over ssh, or a game built silent) and this speaker of its
  // announcements (none unless speech is wanted and a speech service answers), and
  // gone when `play` returns or throws.
  virtual void withBackend(const playfolder::CommandLine& line, ToneSink* sound,
                           speech::PoliteSpeaker* speaker, const std::function<void(Backend&)>& play) = 0;
  // Shows a failure where standard error goes unseen (a message box for a player who
  // started the game from the desktop's menu); nothing by default.
  virtual void show(const std::string& /*message*/) {}
  // A signal that ended the game outside its back end's waits, or 0.
  [[nodiscard]] virtual int signalToFinish() const { return 0; }
};

// The whole program: `arguments` without the program's name; gives the exit status.
int runDesktopProgram(DesktopProgram& program, std::span<const char* const> arguments);

}  // namespace zorvana::runner
