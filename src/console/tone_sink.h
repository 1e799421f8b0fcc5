#pragma once
// Where a real back end sends the tones it is asked to sound (a sound device, or nothing).
#include "console/tone.h"

namespace zorvana {

class ToneSink {
 public:
  virtual ~ToneSink() = default;
  // Called on the game thread; must return at once.
  virtual void play(const Tone& tone) = 0;
};

}  // namespace zorvana
