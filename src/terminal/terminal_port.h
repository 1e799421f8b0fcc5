// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What only a real terminal does for the game: takes it over, decodes its keys, sleeps
// on it until a key, a signal or the next thing that is due, puts cells on it, and
// answers the signals that concern a terminal program.
#include <termios.h>

#include <memory>
#include <string>

#include "console/port.h"
#include "console/tone_sink.h"
#include "host/computer_port.h"
#include "terminal/cell_presenter.h"
#include "terminal/key_decoder.h"

namespace zorvana::speech {
class PoliteSpeaker;
}

namespace zorvana::terminal {

class CursesScreen;
class ErrorCapture;
class SignalWatch;

class TerminalPort final : public host::ComputerPort {
 public:
  // Takes over the terminal of standard input and output. `sink` sounds the tones;
  // null is silence.
  explicit TerminalPort(ToneSink* sink);
  ~TerminalPort() override;
  TerminalPort(const TerminalPort&) = delete;
  TerminalPort& operator=(const TerminalPort&) = delete;

  // Where the cells go.
  [[nodiscard]] CellScreen& cells();
  // The presenter whose page a resize or a return from a suspension draws again, and
  // whose notice of a terminal too small turns keys away.
  void drawsFor(CellPresenter& presenter) { presenter_ = &presenter; }

  bool takeArrivals(WaitEnd end, TypeAhead& keys) override;
  [[nodiscard]] double nextDue_s() const override;
  void waitForEvents(double now_s, double wake_s, WaitEnd end) override;
  void soundTone(const Tone& tone) override;
  void clearNumLock() override;
  void announce(const std::string& words) override;
  // When a signal that ends the game has come, throws its TerminalEnd.
  void endIfEndedFromOutside(TypeAhead& keys) override;
  // Says the game's announcements through `speaker`, which outlives the port.
  void speakWith(speech::PoliteSpeaker* speaker) { speaker_ = speaker; }

 private:
  void handleSignals(unsigned events);
  void readInput();
  void repaint();

  termios savedModes_{};
  // First in, last out: standard error comes back only once the terminal has.
  std::unique_ptr<ErrorCapture> errors_;
  std::unique_ptr<SignalWatch> signals_;
  std::unique_ptr<CursesScreen> curses_;
  std::unique_ptr<KeyDecoder> decoder_;
  ToneSink* sink_;
  speech::PoliteSpeaker* speaker_ = nullptr;  // null: the game is not spoken
  CellPresenter* presenter_ = nullptr;
  bool numLockCleared_ = false;
  bool consoleNumLock_ = false;  // the Linux console, whose Num Lock the game switches itself
  long savedKeyboardLeds_ = 0;
};

}  // namespace zorvana::terminal
