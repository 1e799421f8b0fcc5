// SPDX-License-Identifier: GPL-2.0-or-later
// The game's sound through SDL, with SDL's own stand-in drivers: one that records to
// a file, one that plays to nowhere, and a driver that does not exist.
#include "audio/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "audio/device_tone_sink.h"
#include "sound_measure.h"

namespace zorvana::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The device opens at the first tone; this waits until that open has come to an end.
SoundStatus settledStatus(const DeviceToneSink& sink) {
  const auto limit = Clock::now() + std::chrono::seconds(10);
  auto unsettled = [&] {
    return sink.status() == SoundStatus::Opening || sink.status() == SoundStatus::Closed;
  };
  while (unsettled() && Clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return sink.status();
}

std::unique_ptr<DeviceToneSink> sdlSink() {
  return std::make_unique<DeviceToneSink>(std::make_unique<SdlAudioDeviceOpener>());
}

TEST(SdlSound, WithoutASoundDeviceTheGameIsSilentAndWritesNothing) {
  struct Case {
    const char* driver = nullptr;
    std::optional<SoundStatus> status;  // none: the machine decides
  };
  // ALSA without a sound card complains on standard error unless kept quiet.
  const Case cases[] = {{"zorvana-no-such-driver", SoundStatus::Silent}, {"alsa", std::nullopt}};
  for (const Case& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    {
      auto sink = sdlSink();
      sink->play(Tone{800, 0.0, 0.05, true});
      const SoundStatus status = settledStatus(*sink);
      EXPECT_NE(status, SoundStatus::Opening) << c.driver;
      if (c.status) {
        EXPECT_EQ(status, *c.status) << c.driver;
      }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.driver;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.driver;
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlSound, TheTonesReachTheDevice) {
  // SDL's disk driver plays in real time into a file of raw samples.
  const auto path = std::filesystem::temp_directory_path() / ("zorvana-sound-" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  {
    auto sink = sdlSink();
    sink->play(Tone{1000, 50.0, 2 * kTickSeconds, false});
    sink->play(Tone{2000, 50.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
    ASSERT_EQ(settledStatus(*sink), SoundStatus::Playing);
    // Until the device has played the lead-in, both tones and a tenth of a second more.
    const auto wanted_bytes =
        static_cast<std::uintmax_t>((0.2 + 4 * kTickSeconds) * kRate_hz) * sizeof(float);
    const auto limit = Clock::now() + std::chrono::seconds(10);
    auto written_bytes = [&] {
      std::error_code error;
      const auto size = std::filesystem::file_size(path, error);
      return error ? std::uintmax_t{0} : size;
    };
    while (written_bytes() < wanted_bytes && Clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream file(path, std::ios::binary);
  std::vector<float> samples;
  float sample = 0.0F;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  std::filesystem::remove(path);

  const SoundSpan span = soundSpan(samples);
  ASSERT_GT(span.length(), 0);
  EXPECT_NEAR(static_cast<double>(span.length()), 4 * kTickSeconds * kRate_hz, 1.0);
  const auto half = static_cast<std::int64_t>(std::llround(2 * kTickSeconds * kRate_hz));
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, span.first, span.first + half), 1000, 1.0);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, span.first + half, span.last + 1), 2000, 2.0);
}

}  // namespace
}  // namespace zorvana::testing
