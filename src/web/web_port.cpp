// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_port.h"

#include <emscripten.h>

#include <array>
#include <optional>
#include <string>

#include "console/keys.h"
#include "web/browser_calls.h"
#include "web/browser_keys.h"
#include "web/page_event.h"
#include "web/screen_tap.h"

namespace zorvana::web {
namespace {

// The names the page's key row knows the screens by (its data-on-* labels).
const char* screenName(ScreenInView screen) {
  switch (screen) {
    case ScreenInView::Title:
      return "title";
    case ScreenInView::Play:
      return "play";
    case ScreenInView::StartPrompt:
      return "start-prompt";
    case ScreenInView::HelpFirstPage:
      return "help-first-page";
    case ScreenInView::HelpSecondPage:
      return "help-second-page";
    case ScreenInView::Peek:
      return "peek";
    case ScreenInView::Win:
      return "win";
  }
  // Reached only by a value that is none of the enumerators; without a default case, a compiler
  // can warn when a new screen has no name.
  return "play";
}

// The fields of the event the page handed over last, through its script library.
class BrowserEventFields : public PageEventFields {
 public:
  std::optional<std::string> text(const char* field) override {
    std::array<char, 512> buffer{};
    const int length = zv_event_text(field, buffer.data(), static_cast<int>(buffer.size()));
    // A negative length becomes no value, while zero gives an empty string, so callers can tell
    // the two apart.
    if (length < 0) return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  double number(const char* field) override { return zv_event_number(field); }
  bool flag(const char* field) override { return zv_event_flag(field) != 0; }
};

}  // namespace

void WebPort::showParts(const pixels::ScreenImage& picture, const std::vector<pixels::PixelRect>& parts) {
  for (const pixels::PixelRect& part : parts) {
    zv_show_image(picture.rgba.data(), picture.width, picture.height, part.left_px, part.top_px,
                  part.width_px, part.height_px);
  }
}

void WebPort::takePageEvents(TypeAhead& keys) {
  BrowserEventFields fields;
  // Each successful take changes which event `fields` reads, so an event is turned into a
  // PageEvent before the next is taken.
  while (zv_take_event() != 0) {
    const PageEvent event = pageEventFrom(fields);
    switch (event.kind) {
      case PageEventKind::Key:
        if (auto key = gameKeyFor(event.code, event.key, event.held)) {
          // Enter is noted during play too; waitForAgain(true) clears it before the note counts.
          againAsked_ = againAsked_ || *key == Key::Enter;
          keys.push(*key);
        }
        break;
      case PageEventKind::Tap: {
        againAsked_ = true;
        // What the tap means is the game's to say: the page only says where it fell.
        const TextScreen* shown = presenter_ != nullptr ? presenter_->shown() : nullptr;
        // A tap that gives no key, or falls while no screen is shown, has still set againAsked_
        // above.
        if (shown != nullptr) {
          if (auto tap = tapAt(*shown, event.x_px, event.y_px)) keys.push(Key::tapAt(*tap));
        }
        break;
      }
      case PageEventKind::Again:
        againAsked_ = true;
        break;
      case PageEventKind::Series:
      case PageEventKind::Unknown:
        // With no handler set the event is dropped, since calling an empty std::function throws.
        if (pageEvents_) pageEvents_(event);
        break;
    }
  }
}

bool WebPort::takeArrivals(WaitEnd end, TypeAhead& keys) {
  // A sleep of the game leaves the page's events for its next wait for a key.
  if (end == WaitEnd::OnDeadline) return false;
  takePageEvents(keys);
  // Keys left from an earlier call count too. The second test lets a tap or Again event that
  // queued no key end the wait between games.
  return !keys.empty() || (waitingForAgain_ && againAsked_);
}

void WebPort::waitForEvents(double now_s, double wake_s, WaitEnd end) {
  // Seconds become milliseconds: now 2.0 and wake 2.5 give 500. An infinite wake_s stays infinite,
  // leaving no deadline.
  zv_wait((wake_s - now_s) * 1000.0, end == WaitEnd::OnKey ? 1 : 0);
}

void WebPort::waitForAgain(bool waiting) {
  waitingForAgain_ = waiting;
  // Cleared only as the wait begins, so an Enter or tap from the finished game cannot start the
  // next one.
  if (waiting) againAsked_ = false;
}

void WebPort::screenInView(ScreenInView screen) {
  zv_screen_in_view(screenName(screen));
}

void WebPort::announce(const std::string& words) {
  zv_announce(words.c_str());
}

double WebPort::monotonicNow_s() {
  return emscripten_get_now() / 1000.0;
}

double WebPort::steadyNow_s() {
  return zv_wall_clock_s();
}

double WebPort::localTimeOfDayNow_s() {
  return zv_time_of_day_s();
}

}  // namespace zorvana::web
