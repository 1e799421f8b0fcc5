// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a real back end sends the tones it is asked to sound (a sound device, or nothing).
#include "console/tone.h"

namespace zorvana {

class ToneSink {
 public:
  virtual ~ToneSink() = default;
  // Called on the game thread; must return at once.
  virtual void play(const Tone& tone) = 0;
  // Whether the tones are heard now; when not, a front end may give the warning beep
  // another way.
  [[nodiscard]] virtual bool isAudible() const { return true; }
};

}  // namespace zorvana
