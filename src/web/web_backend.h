// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in a web page: the page as the PC's pixels on its canvas, through the
// page's port, and the wait between two games.
#include "console/platform_backend.h"
#include "console/tone_sink.h"
#include "web/page_presenter.h"
#include "web/web_port.h"

namespace zorvana::web {

// The port and the presenter, made before the back end that joins them.
struct WebParts {
  explicit WebParts(ToneSink& tones) : port(tones), presenter(port) { port.tapsOn(presenter); }
  WebPort port;
  PagePresenter presenter;
};

class WebBackend : private WebParts, public PlatformBackend {
 public:
  explicit WebBackend(ToneSink& tones)
      : WebParts(tones), PlatformBackend(WebParts::presenter, WebParts::port) {}

  void setPageEventHandler(PageEventHandler handler) { port.setPageEventHandler(std::move(handler)); }
  // After the game has ended: waits until the player asks for another (Enter or a tap).
  void waitForPlayAgain();
};

}  // namespace zorvana::web
