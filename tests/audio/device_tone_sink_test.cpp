// SPDX-License-Identifier: GPL-2.0-or-later
#include "audio/device_tone_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "console/keys.h"
#include "fake_sound_server.h"
#include "sound_measure.h"
#include "support/scripted_game.h"

namespace zorvana::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A run of tones after silence starts a buffer and 20 ms after the buffer that takes
// it, so that the tones handed over after it are in time; one that answers a key, for
// which the player waits, starts in that buffer.
enum class Run { AnswersKey, Other };
std::int64_t leadIn(const FakeSoundServer& server, Run run) {
  return run == Run::AnswersKey ? 0 : std::int64_t{server.bufferFrames()} + 960;
}

// The sink's own thread opens and closes the device; this is how long a test lets it take.
bool eventually(const std::function<bool()>& done) {
  const auto limit = Clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (Clock::now() > limit) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

// As the sound card would ask for them, one buffer at a time.
std::vector<float> pullBuffers(FakeSoundServer& server, std::int64_t count) {
  const auto buffer = static_cast<std::size_t>(server.bufferFrames());
  std::vector<float> samples(static_cast<std::size_t>(count) * buffer);
  for (std::size_t at = 0; at < samples.size(); at += buffer) {
    server.pull(std::span<float>(samples).subspan(at, buffer));
  }
  return samples;
}

std::int64_t samplesOf(double ticks) {
  return std::llround(ticks * kTickSeconds * kRate_hz);
}

void expectTwoTones(const FakeSoundServer& server, Run run, const std::vector<float>& samples,
                    std::int64_t first_hz, std::int64_t second_hz) {
  const SoundSpan span = soundSpan(samples);
  EXPECT_EQ(span.first, leadIn(server, run));
  EXPECT_NEAR(static_cast<double>(span.length()), static_cast<double>(samplesOf(4)), 1.0);
  const std::int64_t half = span.first + samplesOf(2);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, span.first, half), static_cast<double>(first_hz), 2.0);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, half, span.last + 1), static_cast<double>(second_hz), 2.0);
}

Tone keyTone(double frequency_hz, double start_s) {
  return Tone{frequency_hz, start_s, 2 * kTickSeconds, false, false, true};
}

TEST(DeviceToneSink, TheDeviceOpensAtTheFirstToneClosesAfterTheSilenceAndOpensAgain) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Opens);
  DeviceToneSink sink(server->opener());
  EXPECT_EQ(sink.status(), SoundStatus::Closed);
  EXPECT_EQ(server->openCount(), 0);

  sink.play(keyTone(1000, 10.0));
  sink.play(keyTone(2000, 10.0 + 2 * kTickSeconds));
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Playing; }));
  EXPECT_EQ(server->openCount(), 1);
  EXPECT_EQ(server->bufferFrames(), 512) << "small buffers for the answer to a key";
  expectTwoTones(*server, Run::AnswersKey, pullBuffers(*server, 40), 1000, 2000);

  // A second of silence after the tones, less a buffer: still open, as for the next move.
  const std::int64_t toneEnd = leadIn(*server, Run::AnswersKey) + samplesOf(4);
  const std::int64_t closeAt = toneEnd + kRate_hz;
  pullBuffers(*server, closeAt / 512 - 40 - 1);
  EXPECT_EQ(server->closeCount(), 0);
  EXPECT_EQ(sink.status(), SoundStatus::Playing);
  pullBuffers(*server, 2);

  // A tone that comes just as the device closes sounds once, on the device opened for it.
  sink.play(keyTone(1500, 20.0));
  sink.play(keyTone(3000, 20.0 + 2 * kTickSeconds));
  ASSERT_TRUE(eventually([&] { return server->closeCount() == 1; }));
  EXPECT_TRUE(sink.isAudible()) << "closed for the silence, the device opens again for the next tone";
  ASSERT_TRUE(eventually([&] { return server->openCount() == 2 && server->started(); }));
  expectTwoTones(*server, Run::AnswersKey, pullBuffers(*server, 40), 1500, 3000);
}

// The frame flash's tones answer no key: large buffers, and the device closed a moment
// after they have played. A key's tone that finds that device idle has it opened again
// with small buffers and sounds once there; one that finds it sounding follows on it.
TEST(DeviceToneSink, TonesThatAnswerNoKeyWakeTheDeviceLessAndForLess) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Opens);
  DeviceToneSink sink(server->opener());
  sink.play(Tone{1000, 10.0, 2 * kTickSeconds, false});
  sink.play(Tone{2000, 10.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Playing; }));
  EXPECT_EQ(server->bufferFrames(), 4096);
  // Open until the buffer that ends the tones, in full; closed once that is rendered.
  const std::int64_t toneEnd = leadIn(*server, Run::Other) + samplesOf(4);
  std::vector<float> flash = pullBuffers(*server, toneEnd / 4096);
  EXPECT_EQ(server->closeCount(), 0);
  const std::vector<float> last = pullBuffers(*server, 1);
  flash.insert(flash.end(), last.begin(), last.end());
  expectTwoTones(*server, Run::Other, flash, 1000, 2000);
  ASSERT_TRUE(eventually([&] { return server->closeCount() == 1; }));

  // The flash again, and a move while it sounds: the click follows it on that device.
  sink.play(Tone{1000, 30.0, 2 * kTickSeconds, false});
  sink.play(Tone{2000, 30.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return server->openCount() == 2 && server->started(); }));
  std::vector<float> heard = pullBuffers(*server, 3);
  sink.play(keyTone(500, 30.0 + 4 * kTickSeconds));
  const std::vector<float> rest = pullBuffers(*server, 8);
  heard.insert(heard.end(), rest.begin(), rest.end());
  const SoundSpan flashAndClick = soundSpan(heard);
  EXPECT_EQ(flashAndClick.first, leadIn(*server, Run::Other));
  EXPECT_NEAR(static_cast<double>(flashAndClick.length()), static_cast<double>(samplesOf(6)), 1.0);
  EXPECT_EQ(server->openCount(), 2);

  // Once it has played out, a key's tone has the device opened anew, with small buffers.
  sink.play(keyTone(500, 40.0));
  static_cast<void>(pullBuffers(*server, 1));
  ASSERT_TRUE(eventually([&] { return server->openCount() == 3 && server->started(); }));
  EXPECT_EQ(server->bufferFrames(), 512);
  const SoundSpan click = soundSpan(pullBuffers(*server, 20));
  EXPECT_EQ(click.first, leadIn(*server, Run::AnswersKey)) << "in the first buffer the device asks for";
  EXPECT_NEAR(static_cast<double>(click.length()), static_cast<double>(samplesOf(2)), 1.0) << "once, in full";
}

TEST(DeviceToneSink, TonesThatComeWhileTheDeviceOpensAreEachPlayedOnceInTurn) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Hangs);
  DeviceToneSink sink(server->opener());
  sink.play(Tone{1000, 5.0, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return server->openCount() == 1; }));
  EXPECT_EQ(sink.status(), SoundStatus::Opening);
  sink.play(Tone{2000, 5.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  server->release();
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Playing; }));
  expectTwoTones(*server, Run::Other, pullBuffers(*server, 40), 1000, 2000);
  EXPECT_EQ(server->openCount(), 1);
}

TEST(DeviceToneSink, WithoutADeviceTheTonesPassInSilenceAndItIsAskedAgainOnlyAfterAPause) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::HasNoDevice);
  DeviceToneSink sink(server->opener(), SoundTimings{.retryPause_s = 30.0});
  sink.play(Tone{800, 100.0, 0.25, true});
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Silent; }));
  // A flash's two tones every 15 seconds and a burst of refused keys: not one more try.
  for (int i = 0; i < 200; ++i) sink.play(Tone{2500, 100.0 + 0.1 * i, 3 * kTickSeconds, false});
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(server->openCount(), 1);
  EXPECT_EQ(sink.status(), SoundStatus::Silent);
  // So the terminal rings its bell for the warning beep instead.
  EXPECT_FALSE(sink.isAudible());

  // Half a minute later a sound card has been plugged in: the next tone finds it.
  server->setBehaviour(ServerBehaviour::Opens);
  sink.play(Tone{1000, 130.0, 2 * kTickSeconds, false});
  sink.play(Tone{2000, 130.0 + 2 * kTickSeconds, 2 * kTickSeconds, false});
  ASSERT_TRUE(eventually([&] { return sink.status() == SoundStatus::Playing; }));
  EXPECT_EQ(server->openCount(), 2);
  expectTwoTones(*server, Run::Other, pullBuffers(*server, 40), 1000, 2000);
}

TEST(DeviceToneSink, AHungSoundServerHoldsUpNeitherTheTitleScreenNorTheEnd) {
  auto server = std::make_shared<FakeSoundServer>(ServerBehaviour::Hangs);
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  // A wrong key on the title screen beeps; then the first puzzle starts with its tones.
  g.backend.press(Key::plain('x'));
  g.startFirstPuzzle();
  std::optional<Clock::time_point> titleShown;
  g.backend.onPresent = [&](const TextScreen&) {
    if (!titleShown) titleShown = Clock::now();
  };

  const auto started = Clock::now();
  auto sink = std::make_unique<DeviceToneSink>(server->opener());
  g.backend.toneSink = sink.get();
  g.run();
  const auto played = Clock::now();
  ASSERT_TRUE(eventually([&] { return server->openCount() == 1; }));
  const auto closing = Clock::now();
  sink.reset();
  const auto closed = Clock::now();

  ASSERT_TRUE(titleShown.has_value());
  // Against a server that hangs for good: the game sees none of it.
  EXPECT_LT(*titleShown - started, milliseconds(250));
  EXPECT_LT(played - started, milliseconds(1000));
  EXPECT_LT(closed - closing, milliseconds(250));
  ASSERT_GE(g.backend.tones().size(), 2U);  // handed to the sink while it was still opening
  EXPECT_TRUE(g.backend.tones().front().isBeep);

  // The server wakes up long after the game has gone: the device is closed unused.
  server->release();
  EXPECT_TRUE(server->waitUntilClosed(std::chrono::seconds(5)));
  EXPECT_FALSE(server->started());
  EXPECT_EQ(server->openCount(), 1);
}

}  // namespace
}  // namespace zorvana::testing
