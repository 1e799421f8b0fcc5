// SPDX-License-Identifier: GPL-2.0-or-later
// The tones the page sends to Web Audio, as a browser's run of the page hears them,
// and the celebration's closing sweep that a win must sound.
'use strict';

const assert = require('node:assert/strict');

// Notes each tone as it goes to Web Audio: its pitch, start and end in the audio
// clock's seconds.
function listenToTones() {
  window.tonesHeard = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    window.toneContext = this;
    const oscillator = create.call(this);
    const [start, stop] = [oscillator.start.bind(oscillator), oscillator.stop.bind(oscillator)];
    const tone = {};
    oscillator.start = (when) => {
      tone.frequency = oscillator.frequency.value;
      tone.start = when;
      tone.contextTime = this.currentTime;
      tone.contextState = this.state;
      window.tonesHeard.push(tone);
      start(when);
    };
    oscillator.stop = (when) => {
      tone.end = when;
      stop(when);
    };
    return oscillator;
  };
}

const TICK_S = 65536 / 1193182;

// The celebration's closing sweep: 360 Hz to 1510 Hz and back down in steps of 10,
// one clock tick each, back to back: 232 ticks, some 12.74 s. A tone that comes late
// to the page (a busy machine) starts late and puts off those after it, never early;
// the page ends each oscillator 10 ms after its fade.
function expectClosingSweep(tones) {
  const up = Array.from({ length: 116 }, (_, i) => 360 + 10 * i);
  const pitches = [...up, ...[...up].reverse()];
  const first = tones.findIndex((_, at) => pitches.every((f, i) => tones[at + i] && Math.round(tones[at + i].frequency) === f));
  assert.ok(first >= 0, 'the closing sweep reached Web Audio, tone by tone');
  const sweep = tones.slice(first, first + pitches.length);
  for (const tone of sweep) assert.ok(Math.abs(tone.end - 0.01 - tone.start - TICK_S) < 0.001, 'a tick long');
  for (let i = 1; i < sweep.length; ++i) {
    assert.ok(sweep[i].start >= sweep[i - 1].end - 0.01 - 0.001, 'no tone over the one before');
  }
  const span = sweep[sweep.length - 1].end - 0.01 - sweep[0].start;
  assert.ok(span >= 232 * TICK_S - 0.002 && span < 232 * TICK_S + 1.5, 'the sweep lasts ' + span + ' s');
}

module.exports = { listenToTones, expectClosingSweep };
