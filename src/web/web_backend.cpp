// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_backend.h"

#include <emscripten.h>

#include <array>
#include <limits>

#include "console/keys.h"
#include "web/browser_calls.h"
#include "web/browser_keys.h"
#include "web/page_event.h"
#include "web/page_text.h"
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
  std::array<char, 512> buffer{};
  for (;;) {
    const int length = zv_next_event(buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0) return;
    const std::string event(buffer.data(), static_cast<std::size_t>(length));
    const auto [kind, first, second, third] = pageEventOf(event);
    if (kind == "key") {
      if (auto key = gameKeyFor(first, second, heldIn(third))) {
        againAsked_ = againAsked_ || *key == Key::Enter;
        keys_.push(*key);
      }
    } else if (kind == "tap") {
      againAsked_ = true;
      // What the tap means is the game's to say: the page only says where it fell.
      if (shown_ != nullptr) {
        if (auto tap = tapAt(*shown_, wholeNumberOf(first), wholeNumberOf(second)))
          keys_.push(Key::tapAt(*tap));
      }
    } else if (kind == "again") {
      againAsked_ = true;
    } else if (pageEvents_) {
      pageEvents_(event);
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

void WebBackend::screenInView(ScreenInView screen) {
  zv_screen_in_view(screenName(screen));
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
