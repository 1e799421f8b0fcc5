// SPDX-License-Identifier: GPL-2.0-or-later
#include "audio/tone_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvana {
namespace {

// The speaker starts each run on the high half of its wave, so the first samples
// already carry sound and the fade alone shapes the onset.
constexpr double kRunStartPhase = 0.25;
// Harmonics stay below this, or below 45 % of the sample rate on slow devices.
constexpr double kHighestHarmonic_hz = 20000.0;
// Harmonics above this fraction of the cutoff are tapered in, so that a sweep does
// not switch a loud harmonic on or off at once.
constexpr double kTaperStart = 0.75;
constexpr std::size_t kCompactAfter = 64;

}  // namespace

ToneRenderer::ToneRenderer(int sampleRate_hz, std::int64_t leadIn_samples)
    : sampleRate_hz_(sampleRate_hz),
      leadIn_samples_(leadIn_samples),
      fadeStep_(1.0 / std::max(1.0, std::round(kFadeSeconds * sampleRate_hz))),
      harmonicCutoff_hz_(std::min(kHighestHarmonic_hz, 0.45 * sampleRate_hz)) {
  pending_.reserve(256);
}

bool ToneRenderer::idle() const {
  const bool sounding = current_.has_value() && position_ < current_->end;
  return !sounding && nextPending_ == pending_.size();
}

std::int64_t ToneRenderer::sampleAt(double time_s) const {
  return anchorSample_ + std::llround((time_s - anchorTime_s_) * sampleRate_hz_);
}

void ToneRenderer::schedule(const Tone& tone) {
  if (idle()) {
    anchorTime_s_ = tone.start_s;
    anchorSample_ = position_ + (tone.answersKey ? 0 : leadIn_samples_);
  }
  // A tone that comes too late to start in time keeps its end, so the run stays in step.
  const std::int64_t start = std::max({sampleAt(tone.start_s), position_, scheduledEnd_});
  const std::int64_t end = sampleAt(tone.end_s());
  if (end <= start) return;
  if (nextPending_ == pending_.size()) {
    pending_.clear();
    nextPending_ = 0;
  }
  pending_.push_back(ScheduledTone{start, end, tone.frequency_hz});
  scheduledEnd_ = end;
  if (current_ && start == runEnd_) runEnd_ = end;
}

void ToneRenderer::enter(const ScheduledTone& tone) {
  if (tone.start != lastEnd_) {
    phase_ = kRunStartPhase;
    envelope_ = 0.0;
  }
  current_ = tone;
  runEnd_ = tone.end;
  for (std::size_t i = nextPending_; i < pending_.size() && pending_[i].start == runEnd_; ++i) {
    runEnd_ = pending_[i].end;
  }

  phaseStep_ = tone.frequency_hz / sampleRate_hz_;
  harmonics_ = 0;
  if (tone.frequency_hz > 0.0) {
    // The odd harmonics of a square wave, 4/pi * sin(k x) / k, up to the cutoff.
    for (int k = 1; harmonics_ < kMaxHarmonics && k * tone.frequency_hz < harmonicCutoff_hz_; k += 2) {
      const double fraction = k * tone.frequency_hz / harmonicCutoff_hz_;
      double taper = 1.0;
      if (fraction > kTaperStart) {
        taper = 0.5 * (1.0 + std::cos(std::numbers::pi * (fraction - kTaperStart) / (1.0 - kTaperStart)));
      }
      harmonicGain_[static_cast<std::size_t>(harmonics_++)] = 4.0 / std::numbers::pi * taper / k;
    }
  }
}

double ToneRenderer::squareWave() const {
  if (harmonics_ == 0) return 0.0;
  const double angle = 2.0 * std::numbers::pi * phase_;
  // sin((k + 2) x) = 2 cos(2 x) sin(k x) - sin((k - 2) x): one multiply-add per harmonic.
  const double twiceCos2x = 2.0 * std::cos(2.0 * angle);
  double before = -std::sin(angle);
  double now = -before;
  double sum = harmonicGain_[0] * now;
  for (std::size_t i = 1; i < static_cast<std::size_t>(harmonics_); ++i) {
    const double next = twiceCos2x * now - before;
    before = now;
    now = next;
    sum += harmonicGain_[i] * now;
  }
  return sum;
}

double ToneRenderer::nextSample() {
  const std::int64_t n = position_++;
  if (current_ && n >= current_->end) {
    lastEnd_ = current_->end;
    current_.reset();
  }
  if (!current_) {
    if (nextPending_ == pending_.size() || pending_[nextPending_].start > n) return 0.0;
    enter(pending_[nextPending_++]);
    if (nextPending_ >= kCompactAfter) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(nextPending_));
      nextPending_ = 0;
    }
  }
  // Rises by one step a sample from the start of a run and falls to nothing by its
  // end; inside a run, and across the joins of its tones, it stays at full level.
  const double toEnd = static_cast<double>(runEnd_ - n) * fadeStep_;
  envelope_ = std::min({envelope_ + fadeStep_, toEnd, 1.0});
  const double value = kLevel * envelope_ * squareWave();
  phase_ += phaseStep_;
  phase_ -= std::floor(phase_);
  return value;
}

void ToneRenderer::render(std::span<float> samples) {
  for (float& sample : samples) sample = static_cast<float>(nextSample());
}

}  // namespace zorvana
