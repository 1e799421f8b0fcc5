// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in a real terminal: the page as the terminal's cells, through its port.
#include "console/platform_backend.h"
#include "console/tone_sink.h"
#include "terminal/cell_presenter.h"
#include "terminal/terminal_port.h"

namespace zorvana::terminal {

// The port and the presenter, made before the back end that joins them.
struct TerminalParts {
  explicit TerminalParts(ToneSink* sink) : port(sink), presenter(port.cells()) { port.drawsFor(presenter); }
  TerminalPort port;
  CellPresenter presenter;
};

class TerminalBackend : private TerminalParts, public PlatformBackend {
 public:
  // Takes over the terminal of standard input and output. `sink` sounds the tones;
  // null is silence.
  explicit TerminalBackend(ToneSink* sink)
      : TerminalParts(sink), PlatformBackend(TerminalParts::presenter, TerminalParts::port) {}
  // Says the game's announcements through `speaker`, which outlives the back end.
  void speakWith(speech::PoliteSpeaker* speaker) { port.speakWith(speaker); }
};

}  // namespace zorvana::terminal
