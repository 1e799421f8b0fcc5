// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "host/host_clock.h"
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

WindowBackend::WindowBackend(GameWindow& window, ToneSink* sink)
    : window_(window), sink_(sink), dayClock_(host::localTimeOfDayNow_s(), host::bootClockNow_s()) {}

void WindowBackend::present(const TextScreen& screen, const ShownFrame& frame) {
  showChange(pictures_.show(screen, frame, pixels::blinkPhaseAt(monotonicNow_s())));
}

double WindowBackend::catchUp_s(double now_s) {
  // Blinking characters and the cursor change while the game waits.
  showChange(pictures_.show(pixels::blinkPhaseAt(now_s)));
  return pictures_.nextChange_s(now_s);
}

void WindowBackend::showChange(const std::optional<pixels::PhasePictures::Change>& change) {
  // Only the parts that differ from the picture in view are copied and sent.
  if (change) window_.showParts(change->picture.rgba, change->parts);
}

void WindowBackend::announce(const std::string& words) {
  if (speaker_ != nullptr) speaker_->say(words);
}

bool WindowBackend::takeArrivals(WaitEnd /*end*/) {
  takeEvents();
  // A key for the game makes what is still being said stale.
  if (speaker_ != nullptr && !keys_.empty()) speaker_->playerActed();
  return !keys_.empty();
}

void WindowBackend::waitForEvents(double now_s, double wake_s, WaitEnd /*end*/) {
  SDL_Event event{};
  ++wakeUps_;
  if (SDL_WaitEventTimeout(&event, waitMilliseconds(wake_s - now_s)) == 1) handle(event);
}

void WindowBackend::takeEvents() {
  SDL_Event event{};
  while (SDL_PollEvent(&event) == 1) handle(event);
  // A window destroyed by another program is closed as surely as by its close button.
  const DisplayLoss loss = displayLoss();
  if (loss == DisplayLoss::ConnectionLost) throw DisplayLost("the connection to the display was lost");
  if (loss == DisplayLoss::RequestRefused) {
    throw DisplayLost("the display refused to draw the window (X error " +
                      std::to_string(refusedRequestError()) + ")");
  }
  if (closed_ || loss == DisplayLoss::WindowDestroyed) throw WindowClosed();
}

void WindowBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_KEYDOWN: {
      WindowKey key = windowKeyFor(event.key.keysym);
      if (key.meaning == KeyMeaning::GameKey) keys_.push(key.key);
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

double WindowBackend::monotonicNow_s() {
  return host::monotonicNow_s();
}

double WindowBackend::timeOfDayNow_s() {
  return dayClock_.timeOfDay_s(host::bootClockNow_s());
}

void WindowBackend::soundTone(const Tone& tone) {
  if (sink_ != nullptr) sink_->play(tone);
}

}  // namespace zorvana::window
