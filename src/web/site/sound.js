// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's speaker in Web Audio: each tone of the game a band-limited square wave at
// the time the game gave it, one at a time, and the sound switch, which is
// remembered.
import choices from './choices.js';

export default (function () {
  const MUTE_KEY = 'zorvana-muted';
  // Tones are scheduled this far ahead of the game's clock, so that each starts
  // exactly where the game placed it even when its call comes a little late.
  const TONE_LEAD_S = 0.05;
  const FADE_S = 0.001;
  const VOLUME = 0.12;
  // A running context keeps the browser's audio service awake some hundred times a
  // second even in silence: it is suspended after a little silence, and the next tone
  // resumes it. After a tone that answers a key it waits longer, so that a run of
  // moves keeps it running and each click starts on time; after one that answers
  // none (the frame flash's) only until the tone has surely played out.
  const SUSPEND_AFTER_KEY_S = 1;
  const SUSPEND_AFTER_OTHER_S = 0.1;

  // How long each resume took, from the tone that asked for it to the context running.
  const sound = { resumeDelays_ms: [], tonesPlayed: 0 };
  let audio = null;
  let master = null;
  let clockOffset_s = null;
  let lastToneEnd_s = 0;
  let silenceAllowed_s = SUSPEND_AFTER_KEY_S; // after the last tone, before the suspend
  let muted = choices.remembered(MUTE_KEY, 'no') === 'yes';
  let hasRun = false;
  let suspendTimer = null;
  let resuming = null; // the tones that came while the context resumes

  sound.state = () => (audio ? audio.state : 'none');

  // Browsers let a page sound only after the player has typed or tapped: each key and
  // tap calls this.
  sound.allow = () => {
    if (!audio) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      audio = new AudioContextClass();
      master = audio.createGain();
      master.gain.value = muted ? 0 : 1;
      master.connect(audio.destination);
      audio.addEventListener('statechange', () => {
        if (audio.state !== 'running') return;
        hasRun = true;
        armSuspend();
      });
    }
    // Once allowed to run, the context is woken by tones alone, not by every key.
    if (audio.state === 'suspended' && !hasRun) audio.resume();
  };

  function armSuspend() {
    clearTimeout(suspendTimer);
    const silence_s = Math.max(0, lastToneEnd_s - audio.currentTime) + silenceAllowed_s;
    suspendTimer = setTimeout(() => {
      suspendTimer = null;
      if (audio.state === 'running' && !resuming) audio.suspend();
    }, silence_s * 1000);
  }

  function play(frequencyHz, start_s, duration_s, answersKey) {
    const offset_s = audio.currentTime - performance.now() / 1000;
    // The two clocks drift apart only slowly; a jump (a suspended tab, or the
    // context's own clock standing still while it was suspended) starts afresh.
    if (clockOffset_s === null || Math.abs(offset_s + TONE_LEAD_S - clockOffset_s) > 0.25) {
      clockOffset_s = offset_s + TONE_LEAD_S;
    }
    // The speaker sounds one tone at a time: one that comes too late to start on time
    // starts now, and those after it follow it, not over it.
    const start = Math.max(audio.currentTime, start_s + clockOffset_s, lastToneEnd_s);
    const end = start + duration_s;
    lastToneEnd_s = end;
    silenceAllowed_s = answersKey ? SUSPEND_AFTER_KEY_S : SUSPEND_AFTER_OTHER_S;
    const fade = Math.min(FADE_S, duration_s / 2);
    const oscillator = audio.createOscillator();
    oscillator.type = 'square'; // Web Audio draws it band-limited
    oscillator.frequency.value = frequencyHz;
    const envelope = audio.createGain();
    envelope.gain.setValueAtTime(0, start);
    envelope.gain.linearRampToValueAtTime(VOLUME, start + fade);
    envelope.gain.setValueAtTime(VOLUME, end - fade);
    envelope.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(envelope);
    envelope.connect(master);
    oscillator.start(start);
    oscillator.stop(end + 0.01);
    sound.tonesPlayed += 1;
    armSuspend();
  }

  sound.tone = (frequencyHz, start_s, duration_s, answersKey) => {
    if (!audio || duration_s <= 0) return;
    if (audio.state === 'running' && !resuming) {
      hasRun = true; // whether or not its start was announced
      play(frequencyHz, start_s, duration_s, answersKey);
      return;
    }
    if (!hasRun) return; // not yet allowed to sound
    if (!resuming) {
      // The tones wait for the context to run, then start at its time: the first as
      // soon as it runs, the rest of its run after it.
      resuming = [];
      clearTimeout(suspendTimer);
      const asked_ms = performance.now();
      audio.resume().then(
        () => {
          sound.resumeDelays_ms.push(performance.now() - asked_ms);
          const waiting = resuming;
          resuming = null;
          lastToneEnd_s = 0;
          for (const tone of waiting) play(...tone);
        },
        () => {
          resuming = null;
        },
      );
    }
    resuming.push([frequencyHz, start_s, duration_s, answersKey]);
  };

  function showSwitch(button) {
    // One label, "Mute": its state is told by its being pressed, and shown so (page.css).
    button.setAttribute('aria-pressed', muted ? 'true' : 'false');
    if (master) master.gain.value = muted ? 0 : 1;
  }

  sound.wireSwitch = (button) => {
    button.addEventListener('click', () => {
      muted = !muted;
      choices.remember(MUTE_KEY, muted ? 'yes' : 'no');
      sound.allow();
      showSwitch(button);
    });
    showSwitch(button);
  };

  return sound;
})();
