#pragma once
// Opens the computer's sound output through SDL's audio subsystem alone: no window,
// no event loop, no signal handlers, and none of the audio libraries' messages on
// the terminal.
#include "audio/audio_device.h"

namespace zorvana {

class SdlAudioDeviceOpener final : public AudioDeviceOpener {
 public:
  std::unique_ptr<AudioDevice> open(SampleSource source) override;
};

}  // namespace zorvana
