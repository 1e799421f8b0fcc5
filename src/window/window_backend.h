// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in its own window: the page as the PC's pixels, through the window's port.
#include "console/platform_backend.h"
#include "console/tone_sink.h"
#include "pixels/pixel_presenter.h"
#include "window/game_window.h"
#include "window/window_port.h"

namespace zorvana::window {

// The port and the presenter, made before the back end that joins them.
struct WindowParts {
  WindowParts(GameWindow& window, ToneSink* sink) : port(window, sink), presenter(port) {}
  WindowPort port;
  pixels::PixelPresenter presenter;
};

class WindowBackend : private WindowParts, public PlatformBackend {
 public:
  // Draws into `window`; `sink` sounds the tones, null is silence.
  WindowBackend(GameWindow& window, ToneSink* sink)
      : WindowParts(window, sink), PlatformBackend(WindowParts::presenter, WindowParts::port) {}
  // Says the game's announcements through `speaker`, which outlives the back end.
  void speakWith(speech::PoliteSpeaker* speaker) { port.speakWith(speaker); }
};

}  // namespace zorvana::window
