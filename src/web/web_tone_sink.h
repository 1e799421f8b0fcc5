// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Tones through the page's Web Audio: each a band-limited square wave at its own
// frequency, start and length on the game's clock, with fades of a millisecond.
// The page starts its sound at the player's first key or tap and keeps the mute switch.
#include "console/tone_sink.h"

namespace zorvana::web {

class WebToneSink : public ToneSink {
 public:
  void play(const Tone& tone) override;
};

}  // namespace zorvana::web
