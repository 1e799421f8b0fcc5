// SPDX-License-Identifier: GPL-2.0-or-later
#include "audio/tone_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "console/console.h"
#include "sound_measure.h"
#include "support/headless_backend.h"
#include "support/memory_file_store.h"

namespace zorvana::testing {
namespace {

// Renders short lists of tones to samples and measures the result: length, frequency, level,
// spectrum, and where silence ends. The lists are built by hand or collected from a console
// playing into a headless back end, and then go through renderTones. The last test drives a
// ToneRenderer itself, since there it matters before which block a tone is scheduled.
constexpr double kFadeSamples = ToneRenderer::kFadeSeconds * kRate_hz;
// The flat part of the square is kLevel; no sum of its harmonics rises above the
// fundamental alone, a sine of 4/pi times that.
constexpr double kPeak = ToneRenderer::kLevel * 4.0 / std::numbers::pi;

Tone tone(double frequency_hz, double ticks, double start_s = 0.0) {
  return Tone{frequency_hz, start_s, ticks * kTickSeconds, false};
}

// Rounding rather than truncating keeps a tiny floating-point error from moving an edge by a whole
// sample, as 2635.9999 would become 2635.
std::int64_t samplesOf(double seconds) {
  return std::llround(seconds * kRate_hz);
}

// Tones as the console schedules them: each one starts where the one before ended.
std::vector<Tone> consoleSchedule(const std::function<void(Console&)>& play) {
  HeadlessBackend backend;
  MemoryFileStore files;
  Console console(backend, files);
  play(console);
  return backend.tones();
}

TEST(ToneRenderer, EachToneHasItsFrequencyAndLength) {
  for (const double frequency_hz : {50.0, 300.0, 2500.0, 5000.0}) {
    for (const double ticks : {0.67, 1.0, 2.0, 15.0}) {
      const Tone t = tone(frequency_hz, ticks, 1.25);
      const std::vector<Tone> tones{t};
      const auto samples = renderTones(tones);
      const SoundSpan span = soundSpan(samples);
      const double expected_samples = t.duration_s * kRate_hz;
      EXPECT_NEAR(static_cast<double>(span.length()), expected_samples, 1.0)
          << frequency_hz << " Hz, " << ticks;
      const double measured_hz = zeroCrossingFrequency_hz(samples, span.first, span.last + 1);
      EXPECT_NEAR(measured_hz, frequency_hz, frequency_hz * 0.001) << frequency_hz << " Hz, " << ticks;
    }
  }
}

TEST(ToneRenderer, TheBeepIsATone) {
  const auto tones = consoleSchedule([](Console& c) { c.beep(); });
  const auto samples = renderTones(tones);
  const SoundSpan span = soundSpan(samples);
  EXPECT_NEAR(static_cast<double>(span.length()), kBeepSeconds * kRate_hz, 1.0);
  EXPECT_NEAR(zeroCrossingFrequency_hz(samples, span.first, span.last + 1), kBeepFrequencyHz, 0.8);
}

TEST(ToneRenderer, TheClosingSweepLastsItsTicksWithoutDrift) {
  const auto tones = consoleSchedule([](Console& c) {
    for (int f = 360; f <= 1510; f += 10) c.playTone(f, 1);
    for (int f = 1510; f >= 360; f -= 10) c.playTone(f, 1);
  });
  // 360 to 1510 in steps of 10 is 116 tones, played up and then down, so 1510 sounds twice: 2 x
  // 116 = 232.
  ASSERT_EQ(tones.size(), 232U);
  const auto samples = renderTones(tones);
  const SoundSpan span = soundSpan(samples);
  const double length_s = static_cast<double>(span.length()) / kRate_hz;
  // The millisecond allowed is for the whole sweep: rounding that lost half a sample on each tone
  // would add up to 116 samples, about 2.4 ms at 48000 Hz.
  EXPECT_NEAR(length_s, 232 * kTickSeconds, 0.001);
  EXPECT_NEAR(length_s, 12.74, 0.01);
  // One run: the sound never drops to a fade between two tones of the sweep.
  const auto fullFrom = static_cast<std::size_t>(span.first) + 2 * static_cast<std::size_t>(kFadeSamples);
  // Two fades are cut off at each end, so the sweep's own start and stop are not taken for dips.
  const auto fullTo = static_cast<std::size_t>(span.last) - 2 * static_cast<std::size_t>(kFadeSamples);
  for (std::size_t at = fullFrom; at + 48 < fullTo; at += 48) {
    const auto window = std::span<const float>(samples).subspan(at, 48);
    const float loudest = *std::max_element(window.begin(), window.end(),
                                            [](float a, float b) { return std::abs(a) < std::abs(b); });
    ASSERT_GT(std::abs(loudest), 0.9 * ToneRenderer::kLevel) << "a dip at sample " << at;
  }
}

TEST(ToneRenderer, BlockSizeDoesNotChangeTheSamples) {
  // A run of fractional ticks, a gap, a beep and a lone high tone.
  auto tones = consoleSchedule([](Console& c) {
    for (int f = 600; f <= 1200; f += 40) c.playTone(f, 600.0 / 900.0);
  });
  // Taken before the push_backs, because back() names another tone after them; the extra 12.3 ms
  // break the run.
  const double later_s = tones.back().end_s() + 0.0123;
  tones.push_back(Tone{kBeepFrequencyHz, later_s, kBeepSeconds, true});
  tones.push_back(tone(5000, 3, later_s + kBeepSeconds + 0.5));
  const auto reference = renderTones(tones, kRate_hz, 4096);
  // Each size puts the block edges at other places in the fades and wave periods, and the vectors
  // must match exactly, float by float, so nothing may restart at an edge.
  for (const std::size_t block : {1U, 7U, 512U}) {
    EXPECT_EQ(renderTones(tones, kRate_hz, block), reference) << "blocks of " << block;
  }
}

TEST(ToneRenderer, HighTonesDoNotAlias) {
  for (const int rate_hz : {44100, 48000}) {
    const std::vector<Tone> tones{tone(5000, 15)};
    const auto samples = renderTones(tones, rate_hz);
    const std::size_t size = 8192;
    // Starting 0.1 s in and taking 8192 samples, at most 0.19 s, stays well inside the 15 ticks of
    // about 0.82 s, clear of both fades.
    const auto steady = std::span<const float>(samples).subspan(static_cast<std::size_t>(rate_hz / 10), size);
    // The next harmonic of a 5000 Hz square is at 15000 Hz, so below 12000 Hz a peak away from the
    // tone has been folded down: at a rate of 48000 Hz the ninth harmonic, 45000, would land on
    // 3000.
    const auto bins = static_cast<std::size_t>(12000.0 * size / rate_hz);
    const auto power = powerSpectrum(steady, bins);
    const auto toneBin = static_cast<std::size_t>(std::lround(5000.0 * size / rate_hz));
    double tonePower = 0.0;
    // The tone can fall between bins: 5000 x 8192 / 48000 is 853.3, so its peak is sought up to
    // two bins either side of 853.
    for (std::size_t k = toneBin - 2; k <= toneBin + 2; ++k) tonePower = std::max(tonePower, power[k]);
    double strongestAlias = 0.0;
    std::size_t aliasBin = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
      if (k + 5 >= toneBin && k <= toneBin + 5) continue;  // the tone's own main lobe
      if (power[k] > strongestAlias) {
        strongestAlias = power[k];
        aliasBin = k;
      }
    }
    EXPECT_LT(10 * std::log10(strongestAlias / tonePower), -40.0)
        << rate_hz << " Hz: strongest at " << aliasBin * rate_hz / size << " Hz";
  }
}

TEST(ToneRenderer, SoundStartsAndStopsThroughTheFade) {
  // A lone run, a run of two tones, and two runs with a gap between them.
  const std::vector<std::vector<Tone>> cases{
      {tone(50, 2, 0.5)},
      {tone(5000, 2, 0.5)},
      {tone(2500, 1, 0.5), tone(300, 1, 0.5 + kTickSeconds)},
      {tone(300, 1, 0.5), tone(300, 1, 0.6)},
  };
  for (const auto& tones : cases) {
    const auto samples = renderTones(tones);
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;  // [start, end) of each run
    for (const Tone& t : tones) {
      const std::int64_t start = samplesOf(t.start_s - tones.front().start_s);
      const std::int64_t end = samplesOf(t.end_s() - tones.front().start_s);
      // Tones that meet at the same sample form one run, so no fade is demanded between them: 2500
      // and 300 Hz join here, while the 300 Hz tones at 0.5 and 0.6 s stay two runs.
      if (!runs.empty() && runs.back().second == start) {
        runs.back().second = end;
      } else {
        runs.emplace_back(start, end);
      }
    }
    std::int64_t silentFrom = 0;
    for (const auto& [start, end] : runs) {
      for (auto i = silentFrom; i < start; ++i) ASSERT_EQ(samples[static_cast<std::size_t>(i)], 0.0F) << i;
      const auto fade = static_cast<std::int64_t>(kFadeSamples);
      for (std::int64_t i = 0; i < fade; ++i) {
        // The bound grows in a straight line from kPeak / kFadeSamples at the first sample up to
        // kPeak, and the same bound is mirrored from the run's end.
        const double allowed = kPeak * static_cast<double>(i + 1) / kFadeSamples;
        ASSERT_LE(std::abs(samples[static_cast<std::size_t>(start + i)]), allowed) << "start + " << i;
        ASSERT_LE(std::abs(samples[static_cast<std::size_t>(end - 1 - i)]), allowed) << "end - " << i + 1;
      }
      silentFrom = end;
    }
    for (auto i = silentFrom; i < static_cast<std::int64_t>(samples.size()); ++i) {
      ASSERT_EQ(samples[static_cast<std::size_t>(i)], 0.0F) << i;
    }
  }
}

TEST(ToneRenderer, BackToBackTonesKeepTheirPhase) {
  // Two tones of one frequency, one after the other, are one unbroken tone.
  const std::vector<Tone> halves{tone(300, 1.5), tone(300, 1.5, 1.5 * kTickSeconds)};
  const std::vector<Tone> whole{tone(300, 3)};
  // 1.5 ticks of 300 Hz are about 24.7 cycles, so a phase restarted at the seam would do so in
  // mid-cycle and break the exact match.
  EXPECT_EQ(renderTones(halves), renderTones(whole));
}

TEST(ToneRenderer, ARunAfterSilenceStartsAfterTheLeadInAndKeepsItsSpacingAndAKeysAnswerAtOnce) {
  const int leadIn_samples = 2000;
  ToneRenderer renderer(kRate_hz, leadIn_samples);
  std::vector<float> samples(40000);
  auto block = [&](std::size_t from, std::size_t count) {
    renderer.render(std::span<float>(samples).subspan(from, count));
  };
  // Nothing is scheduled yet, so this block is silence and moves the renderer on to sample 1000,
  // from which the first lead-in is counted.
  block(0, 1000);
  // Times on some other clock: only their differences count.
  renderer.schedule(tone(300, 1, 5000.0));
  renderer.schedule(tone(300, 1, 5000.0 + 2 * kTickSeconds));
  block(1000, 14000);
  // The next tone must find the renderer idle, so that it begins a new run with a lead-in of its
  // own.
  EXPECT_TRUE(renderer.idle());
  renderer.schedule(tone(300, 1, 9999.0));
  block(15000, 15000);
  // The answer to a key starts in the block that takes it: the player waits for it.
  Tone keyed = tone(300, 1, 20000.0);
  keyed.answersKey = true;
  renderer.schedule(keyed);
  block(30000, 10000);

  std::vector<std::int64_t> starts;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // A start is a silent sample followed by a sounding one, so the count of four also needs that
    // no sample inside a tone is exactly zero.
    if (samples[i - 1] == 0.0F && samples[i] != 0.0F) starts.push_back(static_cast<std::int64_t>(i));
  }
  ASSERT_EQ(starts.size(), 4U);
  EXPECT_EQ(starts[0], 1000 + leadIn_samples);
  EXPECT_EQ(starts[1] - starts[0], samplesOf(2 * kTickSeconds));
  EXPECT_EQ(starts[2], 15000 + leadIn_samples);
  EXPECT_EQ(starts[3], 30000);
}

}  // namespace
}  // namespace zorvana::testing
