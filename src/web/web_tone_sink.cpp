// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/web_tone_sink.h"

#include "web/browser_calls.h"

namespace zorvana::web {

void WebToneSink::play(const Tone& tone) {
  // The flag crosses to the page's call as a plain 1 or 0.
  zv_tone(tone.frequency_hz, tone.start_s, tone.duration_s, tone.answersKey ? 1 : 0);
}

}  // namespace zorvana::web
