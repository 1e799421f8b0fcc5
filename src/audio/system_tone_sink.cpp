// SPDX-License-Identifier: GPL-2.0-or-later
#include "audio/system_tone_sink.h"

#if defined(ZORVANA_SDL_SOUND)
#include "audio/device_tone_sink.h"
#include "audio/sdl_audio_device.h"
#endif

namespace zorvana {

// Settles at compile time whether the game has sound: without ZORVANA_SDL_SOUND the result is
// null, so callers must allow for that.
std::unique_ptr<ToneSink> makeSystemToneSink() {
#if defined(ZORVANA_SDL_SOUND)
  // Building the opener does not load SDL yet; its first open does.
  return std::make_unique<DeviceToneSink>(std::make_unique<SdlAudioDeviceOpener>());
#else
  return nullptr;
#endif
}

}  // namespace zorvana
