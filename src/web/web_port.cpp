// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_port.h"

#include <emscripten.h>

#include <array>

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
  return "play";
}

}  // namespace

void WebPort::showParts(const pixels::ScreenImage& picture, const std::vector<pixels::PixelRect>& parts) {
  for (const pixels::PixelRect& part : parts) {
    zv_show_image(picture.rgba.data(), picture.width, picture.height, part.left_px, part.top_px,
                  part.width_px, part.height_px);
  }
}

void WebPort::takePageEvents(TypeAhead& keys) {
  std::array<char, 512> buffer{};
  for (;;) {
    const int length = zv_next_event(buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0) return;
    const std::string event(buffer.data(), static_cast<std::size_t>(length));
    const auto [kind, first, second, third] = pageEventOf(event);
    if (kind == "key") {
      if (auto key = gameKeyFor(first, second, heldIn(third))) {
        againAsked_ = againAsked_ || *key == Key::Enter;
        keys.push(*key);
      }
    } else if (kind == "tap") {
      againAsked_ = true;
      // What the tap means is the game's to say: the page only says where it fell.
      const TextScreen* shown = presenter_ != nullptr ? presenter_->shown() : nullptr;
      if (shown != nullptr) {
        if (auto tap = tapAt(*shown, wholeNumberOf(first), wholeNumberOf(second)))
          keys.push(Key::tapAt(*tap));
      }
    } else if (kind == "again") {
      againAsked_ = true;
    } else if (pageEvents_) {
      pageEvents_(event);
    }
  }
}

bool WebPort::takeArrivals(WaitEnd end, TypeAhead& keys) {
  // A sleep of the game leaves the page's events for its next wait for a key.
  if (end == WaitEnd::OnDeadline) return false;
  takePageEvents(keys);
  return !keys.empty() || (waitingForAgain_ && againAsked_);
}

void WebPort::waitForEvents(double now_s, double wake_s, WaitEnd end) {
  zv_wait((wake_s - now_s) * 1000.0, end == WaitEnd::OnKey ? 1 : 0);
}

void WebPort::waitForAgain(bool waiting) {
  waitingForAgain_ = waiting;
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
