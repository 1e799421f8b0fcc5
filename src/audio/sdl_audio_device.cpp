#include "audio/sdl_audio_device.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace zorvana {
namespace {

constexpr int kWantedRate_hz = 48000;
constexpr Uint16 kWantedFrames = 512;

void ignoreSdlMessage(void* /*userdata*/, int /*category*/, SDL_LogPriority /*priority*/,
                      const char* /*message*/) {}

#if defined(__linux__)
// ALSA reports a missing sound card on standard error, over the game's screen, unless
// it is given a handler of its own. SDL loads the same library later and gets this
// copy, handler and all; it stays loaded for the rest of the run.
void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

void quietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (void* symbol = dlsym(alsa, "snd_lib_error_set_handler")) {
    reinterpret_cast<SetHandler>(symbol)(&ignoreAlsaMessage);
  }
}
#else
void quietAlsa() {}
#endif

// Ends our use of SDL; when nothing else in the program uses it either, SDL lets go
// of all it holds.
void releaseSdlAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(SampleSource source) : source_(std::move(source)) {}
  ~SdlAudioDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    releaseSdlAudio();
  }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool open() {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate_hz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kWantedFrames;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the hardware takes; only rate and buffer size may differ.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                              SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    rate_hz_ = obtained.freq;
    frames_ = obtained.samples;
    return id_ != 0 && rate_hz_ > 0;
  }

  [[nodiscard]] int sampleRate_hz() const override { return rate_hz_; }
  [[nodiscard]] int bufferFrames() const override { return frames_; }
  void start() override { SDL_PauseAudioDevice(id_, 0); }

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

  SampleSource source_;
  SDL_AudioDeviceID id_ = 0;
  int rate_hz_ = 0;
  int frames_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDeviceOpener::open(SampleSource source) {
  SDL_LogSetOutputFunction(&ignoreSdlMessage, nullptr);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zorvana Letter Box");
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (SDL_WasInit(0) == 0) SDL_Quit();
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>(std::move(source));
  if (!device->open()) return nullptr;  // the device's destructor undoes the init
  return device;
}

}  // namespace zorvana
