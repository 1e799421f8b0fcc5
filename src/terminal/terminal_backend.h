// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in a real terminal: draws the shown page, decodes the keys, sleeps on the
// terminal until a key or the next thing that is due, and answers the signals that
// concern a terminal program.
#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "console/tone_sink.h"
#include "console/waiting_backend.h"
#include "host/day_clock.h"
#include "terminal/key_decoder.h"
#include "terminal/picture.h"

namespace zorvana::speech {
class PoliteSpeaker;
}

namespace zorvana::terminal {

class CursesScreen;
class ErrorCapture;
class SignalWatch;

class TerminalBackend : public WaitingBackend {
 public:
  // Takes over the terminal of standard input and output. `sink` sounds the tones;
  // null is silence.
  explicit TerminalBackend(ToneSink* sink);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void present(const TextScreen& screen, const ShownFrame& frame) override;
  double monotonicNow_s() override;
  double timeOfDayNow_s() override;
  void soundTone(const Tone& tone) override;
  void clearNumLock() override;
  void announce(const std::string& words) override;
  // Says the game's announcements through `speaker`, which outlives the back end.
  void speakWith(speech::PoliteSpeaker* speaker) { speaker_ = speaker; }
  // When a signal that ends the game has come, throws its TerminalEnd.
  void endIfEndedFromOutside() override;

 private:
  bool takeArrivals(WaitEnd end) override;
  double catchUp_s(double now_s) override;
  void waitForEvents(double now_s, double wake_s, WaitEnd end) override;
  // Takes what has arrived: signals first, then every byte the terminal has sent.
  void takeInput();
  void handleSignals(unsigned events);
  void readInput();
  void redraw();
  void showBlinkTurn(double now_s);
  void drawPicture(const TextScreen& screen, bool repaint);

  termios savedModes_{};
  host::DayClock dayClock_;
  // First in, last out: standard error comes back only once the terminal has.
  std::unique_ptr<ErrorCapture> errors_;
  std::unique_ptr<SignalWatch> signals_;
  std::unique_ptr<CursesScreen> curses_;
  std::unique_ptr<KeyDecoder> decoder_;
  ToneSink* sink_;
  speech::PoliteSpeaker* speaker_ = nullptr;  // null: the game is not spoken
  // The page last shown: the console keeps it alive for as long as the game runs.
  const TextScreen* shown_ = nullptr;
  std::optional<TerminalPicture> lastPicture_;
  std::uint64_t lastRevision_ = 0;
  TextBlink lastBlink_ = TextBlink::Shown;
  bool numLockCleared_ = false;
  bool consoleNumLock_ = false;  // the Linux console, whose Num Lock the game switches itself
  long savedKeyboardLeds_ = 0;
};

}  // namespace zorvana::terminal
