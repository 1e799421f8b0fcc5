// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opens the computer's sound output through SDL's audio subsystem alone: no window,
// no event loop, no signal handlers, and none of the audio libraries' messages on
// the terminal. SDL itself is loaded by the first open, on the thread that opens:
// it and the many libraries it pulls in would otherwise load before the game starts.
#include <memory>

#include "audio/audio_device.h"

namespace zorvana {

struct SdlLibrary;

class SdlAudioDeviceOpener final : public AudioDeviceOpener {
 public:
  SdlAudioDeviceOpener();
  ~SdlAudioDeviceOpener() override;
  SdlAudioDeviceOpener(const SdlAudioDeviceOpener&) = delete;
  SdlAudioDeviceOpener& operator=(const SdlAudioDeviceOpener&) = delete;

  // Null as well when SDL is not installed.
  std::unique_ptr<AudioDevice> open(SampleSource source, int bufferFrames) override;

 private:
  std::unique_ptr<SdlLibrary> sdl_;  // outlives every device it opens
  bool audioStarted_ = false;        // SDL's audio, kept from the first device on
};

}  // namespace zorvana
