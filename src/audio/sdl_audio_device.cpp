// SPDX-License-Identifier: GPL-2.0-or-later
#include "audio/sdl_audio_device.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define ZORVANA_HAVE_DLOPEN 1
#endif

namespace zorvana {

// The few SDL functions the sound needs, found in the library loaded at run time.
struct SdlLibrary {
  decltype(&SDL_LogSetOutputFunction) logSetOutputFunction = nullptr;
  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_WasInit) wasInit = nullptr;
  decltype(&SDL_Quit) quit = nullptr;
  decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;

  // Ends our use of SDL; when nothing else in the program uses it either, SDL lets
  // go of all it holds.
  void release() const {
    quitSubSystem(SDL_INIT_AUDIO);
    if (wasInit(0) == 0) quit();
  }
};

namespace {

constexpr int kWantedRate_hz = 48000;

#if defined(ZORVANA_HAVE_DLOPEN)
template <typename Function>
bool bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The library stays loaded for the rest of the run: the audio libraries it brings
// leave handlers behind that must not be unloaded under them.
std::unique_ptr<SdlLibrary> loadSdl() {
  void* library = nullptr;
  for (const char* name : {"libSDL2-2.0.so.0", "libSDL2-2.0.0.dylib", "libSDL2.so"}) {
    library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) break;
  }
  if (library == nullptr) return nullptr;
  auto sdl = std::make_unique<SdlLibrary>();
  const bool complete =
      bind(library, "SDL_LogSetOutputFunction", sdl->logSetOutputFunction) &&
      bind(library, "SDL_SetHint", sdl->setHint) && bind(library, "SDL_InitSubSystem", sdl->initSubSystem) &&
      bind(library, "SDL_QuitSubSystem", sdl->quitSubSystem) && bind(library, "SDL_WasInit", sdl->wasInit) &&
      bind(library, "SDL_Quit", sdl->quit) && bind(library, "SDL_OpenAudioDevice", sdl->openAudioDevice) &&
      bind(library, "SDL_PauseAudioDevice", sdl->pauseAudioDevice) &&
      bind(library, "SDL_CloseAudioDevice", sdl->closeAudioDevice);
  return complete ? std::move(sdl) : nullptr;
}

// ALSA reports a missing sound card on standard error, over the game's screen, unless
// it is given a handler of its own. SDL has loaded the same library, which keeps the
// handler; it stays loaded for the rest of the run.
void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

void quietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  int (*setHandler)(Handler) = nullptr;
  if (bind(alsa, "snd_lib_error_set_handler", setHandler)) setHandler(&ignoreAlsaMessage);
}
#else
std::unique_ptr<SdlLibrary> loadSdl() {
  return nullptr;
}
void quietAlsa() {}
#endif

void ignoreSdlMessage(void* /*userdata*/, int /*category*/, SDL_LogPriority /*priority*/,
                      const char* /*message*/) {}

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(const SdlLibrary& sdl, SampleSource source) : sdl_(sdl), source_(std::move(source)) {}
  ~SdlAudioDevice() override {
    if (id_ != 0) sdl_.closeAudioDevice(id_);
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool open(int bufferFrames) {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate_hz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the hardware takes; only rate and buffer size may differ.
    id_ = sdl_.openAudioDevice(nullptr, 0, &wanted, &obtained,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    rate_hz_ = obtained.freq;
    frames_ = obtained.samples;
    return id_ != 0 && rate_hz_ > 0;
  }

  [[nodiscard]] int sampleRate_hz() const override { return rate_hz_; }
  [[nodiscard]] int bufferFrames() const override { return frames_; }
  void start() override { sdl_.pauseAudioDevice(id_, 0); }

 private:
  static void SDLCALL fill(void* userdata, Uint8* stream, int length_bytes) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    // Rendered in pieces of our own and copied, so nothing is allocated here.
    std::array<float, 1024> piece{};
    auto remaining = static_cast<std::size_t>(length_bytes) / sizeof(float);
    while (remaining > 0) {
      const std::size_t count = std::min(remaining, piece.size());
      self->source_(std::span<float>(piece.data(), count));
      std::memcpy(stream, piece.data(), count * sizeof(float));
      stream += count * sizeof(float);
      remaining -= count;
    }
  }

  const SdlLibrary& sdl_;
  SampleSource source_;
  SDL_AudioDeviceID id_ = 0;
  int rate_hz_ = 0;
  int frames_ = 0;
};

}  // namespace

SdlAudioDeviceOpener::SdlAudioDeviceOpener() = default;

SdlAudioDeviceOpener::~SdlAudioDeviceOpener() {
  if (audioStarted_) sdl_->release();
}

std::unique_ptr<AudioDevice> SdlAudioDeviceOpener::open(SampleSource source, int bufferFrames) {
  if (!sdl_) sdl_ = loadSdl();
  if (!sdl_) return nullptr;
  // Started once for all the devices that follow: starting SDL's audio connects to the
  // sound server and starts a thread that watches it, which at every flash of the
  // frame cost more than playing its tones. Idle, it only waits on its connection.
  if (!audioStarted_) {
    sdl_->logSetOutputFunction(&ignoreSdlMessage, nullptr);
    sdl_->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl_->setHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zorvana Letter Box");
    quietAlsa();
    if (sdl_->initSubSystem(SDL_INIT_AUDIO) != 0) {
      if (sdl_->wasInit(0) == 0) sdl_->quit();
      return nullptr;
    }
    audioStarted_ = true;
  }
  auto device = std::make_unique<SdlAudioDevice>(*sdl_, std::move(source));
  if (device->open(bufferFrames)) return device;
  // No device: nothing of SDL's audio is kept while the game is silent.
  device.reset();
  sdl_->release();
  audioStarted_ = false;
  return nullptr;
}

}  // namespace zorvana
