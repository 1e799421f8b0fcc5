// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_backend.h"

#include <limits>

namespace zorvana::web {

void WebBackend::waitForPlayAgain() {
  // The game's screen is gone with it; its last picture stays on the page, blinking.
  presenter.endGame();
  takeArrivals();
  port.waitForAgain(true);
  while (!port.againAsked()) {
    forgetKeys();
    waitForKey(std::numeric_limits<double>::infinity());
  }
  port.waitForAgain(false);
  forgetKeys();
  presenter.forget();
}

}  // namespace zorvana::web
