// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_backend.h"

#include <emscripten.h>

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "console/keys.h"
#include "web/browser_calls.h"
#include "web/browser_keys.h"
#include "web/page_event.h"
#include "web/page_text.h"
#include "web/screen_tap.h"

namespace zorvana::web {
namespace {

// The fields of the event the page handed over last, through its script library.
class BrowserEventFields : public PageEventFields {
 public:
  std::optional<std::string> text(const char* field) override {
    std::array<char, 512> buffer{};
    const int length = zv_event_text(field, buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  double number(const char* field) override { return zv_event_number(field); }
  bool flag(const char* field) override { return zv_event_flag(field) != 0; }
};

}  // namespace

WebBackend::WebBackend(ToneSink& tones) : dayClock_(zv_time_of_day_s(), zv_wall_clock_s()), tones_(tones) {}

void WebBackend::present(const TextScreen& screen, const ShownFrame& frame) {
  shown_ = &screen;
  // Only the cells that changed go to the canvas: the clock's second repaints a few
  // cells, a turn of the cursor one, from pictures drawn once for each blink phase.
  const bool newFrame = pictures_.frame() != frame;
  showChange(pictures_.show(screen, frame, pixels::blinkPhaseAt(monotonicNow_s())));
  if (!newFrame) return;
  std::string text = pageTextOf(screen);
  if (text != shownText_) {
    shownText_ = std::move(text);
    zv_show_text(shownText_.c_str());
  }
}

double WebBackend::catchUp_s(double now_s) {
  showChange(pictures_.show(pixels::blinkPhaseAt(now_s)));
  return pictures_.nextChange_s(now_s);
}

void WebBackend::showChange(const std::optional<pixels::PhasePictures::Change>& change) {
  if (!change) return;
  for (const pixels::PixelRect& part : change->parts) {
    zv_show_image(change->picture.rgba.data(), change->picture.width, change->picture.height, part.left_px,
                  part.top_px, part.width_px, part.height_px);
  }
}

void WebBackend::takePageEvents() {
  BrowserEventFields fields;
  while (zv_take_event() != 0) {
    const PageEvent event = pageEventFrom(fields);
    switch (event.kind) {
      case PageEventKind::Key:
        if (auto key = gameKeyFor(event.code, event.key, event.held)) {
          againAsked_ = againAsked_ || *key == Key::Enter;
          keys_.push(*key);
        }
        break;
      case PageEventKind::Tap:
        againAsked_ = true;
        // What the tap means is the game's to say: the page only says where it fell.
        if (shown_ != nullptr) {
          if (auto tap = tapAt(*shown_, event.x_px, event.y_px)) keys_.push(Key::tapAt(*tap));
        }
        break;
      case PageEventKind::Again:
        againAsked_ = true;
        break;
      case PageEventKind::Series:
      case PageEventKind::Unknown:
        if (pageEvents_) pageEvents_(event);
        break;
    }
  }
}

bool WebBackend::takeArrivals(WaitEnd end) {
  // A sleep of the game leaves the page's events for its next wait for a key.
  if (end == WaitEnd::OnDeadline) return false;
  takePageEvents();
  return !keys_.empty() || (waitingForAgain_ && againAsked_);
}

void WebBackend::waitForEvents(double now_s, double wake_s, WaitEnd end) {
  zv_wait((wake_s - now_s) * 1000.0, end == WaitEnd::OnKey ? 1 : 0);
}

void WebBackend::waitForPlayAgain() {
  // The game's screen is gone with it; its last picture stays on the page, blinking.
  shown_ = nullptr;
  takePageEvents();
  againAsked_ = false;
  waitingForAgain_ = true;
  while (!againAsked_) {
    keys_.clear();
    waitForKey(std::numeric_limits<double>::infinity());
  }
  waitingForAgain_ = false;
  keys_.clear();
  pictures_ = {};
}

void WebBackend::announce(const std::string& words) {
  zv_announce(words.c_str());
}

double WebBackend::monotonicNow_s() {
  return emscripten_get_now() / 1000.0;
}

double WebBackend::timeOfDayNow_s() {
  return dayClock_.timeOfDay_s(zv_wall_clock_s());
}

}  // namespace zorvana::web
