// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns the console's schedule of tones into the samples of a PC speaker: a square
// wave built only from harmonics below the Nyquist frequency, so that high tones do
// not alias, with its phase carried from one tone to the next and a short fade only
// where sound starts or stops. A pure function of the tones it is given and the
// samples asked of it: no clock and no device, so the same schedule always gives the
// same samples, however they are fetched.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "console/tone.h"

namespace zorvana {

class ToneRenderer {
 public:
  // Height of the square's flat part, as a fraction of full scale.
  static constexpr double kLevel = 0.25;
  static constexpr double kFadeSeconds = 0.001;
  // Odd harmonics summed at most; enough for every tone of the game down to 50 Hz.
  static constexpr int kMaxHarmonics = 256;

  // A run of tones that begins after silence starts leadIn_samples after the samples
  // already rendered, so that a live device has room to receive the rest of the run
  // before it is due. Offline rendering uses 0. A run that begins with the answer to a
  // key starts at once: the player waits for it, and the tones that follow it in its
  // run are handed over a whole tone ahead (the console hands a tone on before it waits
  // for the one before).
  explicit ToneRenderer(int sampleRate_hz, std::int64_t leadIn_samples = 0);

  // Adds a tone. Tones come in the console's order and never overlap; a tone that
  // follows another without a gap continues its run and its phase.
  void schedule(const Tone& tone);
  // Fills the next samples, in [-1, 1].
  void render(std::span<float> samples);

  [[nodiscard]] int sampleRate_hz() const { return sampleRate_hz_; }
  // The sample at which the last scheduled tone ends.
  [[nodiscard]] std::int64_t scheduledEnd() const { return scheduledEnd_; }
  // Nothing sounding and nothing waiting: the next tone starts a new run.
  [[nodiscard]] bool idle() const;

 private:
  struct ScheduledTone {
    std::int64_t start = 0;
    std::int64_t end = 0;
    double frequency_hz = 0.0;
  };

  [[nodiscard]] std::int64_t sampleAt(double time_s) const;
  [[nodiscard]] double nextSample();
  void enter(const ScheduledTone& tone);
  [[nodiscard]] double squareWave() const;

  int sampleRate_hz_;
  std::int64_t leadIn_samples_;
  double fadeStep_;
  double harmonicCutoff_hz_;

  // How tone times map onto samples: fixed for the length of a run, so that
  // fractional ticks land on the same sample boundaries whatever the block size.
  double anchorTime_s_ = 0.0;
  std::int64_t anchorSample_ = 0;

  std::vector<ScheduledTone> pending_;
  std::size_t nextPending_ = 0;
  std::int64_t scheduledEnd_ = 0;

  std::int64_t position_ = 0;
  std::optional<ScheduledTone> current_;
  std::int64_t runEnd_ = 0;
  std::int64_t lastEnd_ = -1;
  double phase_ = 0.0;  // in cycles, 0 <= phase < 1
  double phaseStep_ = 0.0;
  double envelope_ = 0.0;
  int harmonics_ = 0;
  std::array<double, kMaxHarmonics> harmonicGain_{};
};

}  // namespace zorvana
