// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_port.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "speech/polite_speaker.h"
#include "window/display_watch.h"
#include "window/window_closed.h"
#include "window/window_keys.h"

namespace zorvana::window {
namespace {

// A wait in whole milliseconds, rounded up, so that it never ends just before its time
// and comes round again.
int waitMilliseconds(double wait_s) {
  const double milliseconds = std::ceil(std::max(0.0, wait_s) * 1000.0);
  return static_cast<int>(std::min(milliseconds, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

void WindowPort::showParts(const pixels::ScreenImage& picture, const std::vector<PixelRect>& parts) {
  window_.showParts(picture.rgba, parts);
}

bool WindowPort::takeArrivals(WaitEnd /*end*/, TypeAhead& keys) {
  const std::size_t keysBefore = keys.size();
  if (waited_) handle(*waited_, keys);
  waited_.reset();
  SDL_Event event{};
  while (SDL_PollEvent(&event) == 1) handle(event, keys);
  // A window destroyed by another program is closed as surely as by its close button.
  const DisplayLoss loss = displayLoss();
  if (loss == DisplayLoss::ConnectionLost) throw DisplayLost("the connection to the display was lost");
  if (loss == DisplayLoss::RequestRefused) {
    throw DisplayLost("the display refused to draw the window (X error " +
                      std::to_string(refusedRequestError()) + ")");
  }
  if (closed_ || loss == DisplayLoss::WindowDestroyed) throw WindowClosed();
  // A key for the game makes what is still being said stale.
  if (speaker_ != nullptr && keys.size() > keysBefore) speaker_->playerActed();
  return !keys.empty();
}

void WindowPort::announce(const std::string& words) {
  if (speaker_ != nullptr) speaker_->say(words);
}

void WindowPort::waitForEvents(double now_s, double wake_s, WaitEnd /*end*/) {
  SDL_Event event{};
  if (SDL_WaitEventTimeout(&event, waitMilliseconds(wake_s - now_s)) == 1) waited_ = event;
}

void WindowPort::handle(const SDL_Event& event, TypeAhead& keys) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_KEYDOWN: {
      WindowKey key = windowKeyFor(event.key.keysym);
      if (key.meaning == KeyMeaning::GameKey) keys.push(key.key);
      if (key.meaning == KeyMeaning::ToggleFullscreen && event.key.repeat == 0) window_.toggleFullscreen();
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        window_.repaint();
      }
      break;
    default:
      break;
  }
}

void WindowPort::soundTone(const Tone& tone) {
  if (sink_ != nullptr) sink_->play(tone);
}

}  // namespace zorvana::window
