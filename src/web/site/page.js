// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game: it hands the game its keys, taps and files, shows the
// pictures the game draws, sounds its tones and keeps its files in IndexedDB. The
// game (tk5vorn.js) calls in through window.ZorvanaPage; nothing here calls the
// game, which takes what waits for it whenever it wakes.
'use strict';

window.ZorvanaPage = (function () {
  const SCREEN_WIDTH = 640;
  const SCREEN_HEIGHT = 400;
  const SERIES_KEY = 'zorvana-series';
  const SERIES_NAME_KEY = 'zorvana-series-name';
  const MUTE_KEY = 'zorvana-muted';
  // Tones are scheduled this far ahead of the game's clock, so that each starts
  // exactly where the game placed it even when its call comes a little late.
  const TONE_LEAD_S = 0.05;
  const FADE_S = 0.001;
  const VOLUME = 0.12;
  const MAX_TIMER_MS = 2147483647; // longer timers fire at once

  const page = {};
  const events = [];
  let wakeWaiter = null;

  const $ = (id) => document.getElementById(id);

  function remembered(key, fallback) {
    try {
      const value = window.localStorage.getItem(key);
      return value === null ? fallback : value;
    } catch (e) {
      return fallback;
    }
  }

  function remember(key, value) {
    try {
      window.localStorage.setItem(key, value);
    } catch (e) {
      // Without local storage the choice lasts until the page is closed.
    }
  }

  // --- Events and waits
  function pushEvent(event) {
    events.push(event);
    if (wakeWaiter) {
      const wake = wakeWaiter;
      wakeWaiter = null;
      wake();
    }
  }

  page.nextEvent = () => (events.length ? events.shift() : null);

  page.wait = (timeoutMs, wakeOnEvent) =>
    new Promise((resolve) => {
      if (wakeOnEvent && events.length) {
        resolve();
        return;
      }
      let done = false;
      let timer = null;
      const finish = () => {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        if (wakeWaiter === finish) wakeWaiter = null;
        resolve();
      };
      // A wait for a key alone has no timer at all. Whole milliseconds up: a timer
      // that fires a fraction early only makes the game wait again.
      if (Number.isFinite(timeoutMs) || !wakeOnEvent) {
        timer = setTimeout(finish, Math.min(MAX_TIMER_MS, Math.max(0, Math.ceil(timeoutMs))));
      }
      if (wakeOnEvent) wakeWaiter = finish;
    });

  // --- Screen
  let context = null;
  page.showImage = (rgba, width, height, area) => {
    if (!context) context = $('screen').getContext('2d');
    context.putImageData(new ImageData(rgba, width, height), 0, 0, area.x, area.y, area.width, area.height);
    page.framesShown = (page.framesShown || 0) + 1;
    page.lastImageAt = performance.now();
  };

  page.showText = (text) => {
    $('screen-text').textContent = text;
  };

  // What the game says happened, added to a polite log: a screen reader speaks each
  // new line once, even one that says the same as the line before.
  const ANNOUNCEMENTS_KEPT = 200;
  page.announce = (words) => {
    const log = $('announcements');
    const line = document.createElement('p');
    line.textContent = words;
    log.appendChild(line);
    while (log.childElementCount > ANNOUNCEMENTS_KEPT) log.firstElementChild.remove();
  };

  page.showEnded = (exitStatus, message) => {
    const again = 'Type Enter, or tap the screen, to play again.';
    const ended = (message || 'The game has ended.') + ' ' + again;
    $('ended-message').textContent = ended;
    $('ended').hidden = false;
    page.announce(ended);
  };

  page.showPlaying = () => {
    $('ended').hidden = true;
  };

  // --- Sound
  // A running context keeps the browser's audio service awake some hundred times a
  // second even in silence: it is suspended after this much silence, and the next
  // tone resumes it.
  const SUSPEND_AFTER_SILENCE_S = 1;
  let audio = null;
  let master = null;
  let clockOffset_s = null;
  let lastToneEnd_s = 0;
  let muted = remembered(MUTE_KEY, 'no') === 'yes';
  let hasRun = false;
  let suspendTimer = null;
  let resuming = null; // the tones that came while the context resumes
  // How long each resume took, from the tone that asked for it to the context running.
  page.resumeDelays_ms = [];
  page.audioState = () => (audio ? audio.state : 'none');

  // Browsers let a page sound only after the player has typed or tapped.
  function startSound() {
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
  }

  function armSuspend() {
    clearTimeout(suspendTimer);
    const silence_s = Math.max(0, lastToneEnd_s - audio.currentTime) + SUSPEND_AFTER_SILENCE_S;
    suspendTimer = setTimeout(() => {
      suspendTimer = null;
      if (audio.state === 'running' && !resuming) audio.suspend();
    }, silence_s * 1000);
  }

  function sound(frequencyHz, start_s, duration_s) {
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
    page.tonesPlayed = (page.tonesPlayed || 0) + 1;
    armSuspend();
  }

  page.tone = (frequencyHz, start_s, duration_s) => {
    if (!audio || duration_s <= 0) return;
    if (audio.state === 'running' && !resuming) {
      hasRun = true; // whether or not its start was announced
      sound(frequencyHz, start_s, duration_s);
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
          page.resumeDelays_ms.push(performance.now() - asked_ms);
          const waiting = resuming;
          resuming = null;
          lastToneEnd_s = 0;
          for (const tone of waiting) sound(...tone);
        },
        () => {
          resuming = null;
        },
      );
    }
    resuming.push([frequencyHz, start_s, duration_s]);
  };

  function showMute() {
    const button = $('mute');
    button.setAttribute('aria-pressed', muted ? 'true' : 'false');
    button.textContent = muted ? 'Sound off' : 'Sound on';
    if (master) master.gain.value = muted ? 0 : 1;
  }

  // --- Storage (storage.js); a write it could not make is told on the page.
  page.storage = window.ZorvanaStorage;
  page.storage.onRefused = (text) => page.storageNotice(text);

  page.storageNotice = (text) => {
    const notice = $('storage-notice');
    notice.textContent = text;
    notice.hidden = false;
  };

  // --- Series
  page.seriesFile = null;
  page.seriesId = () => remembered(SERIES_KEY, 'shipped');

  page.seriesReady = (id, description) => {
    remember(SERIES_KEY, id);
    remember(SERIES_NAME_KEY, description);
    window.location.reload();
  };

  page.seriesRefused = (text) => {
    const faults = $('series-faults');
    faults.textContent = 'This file was not taken; the series in play stays as it was.\n' + text;
    faults.hidden = false;
  };

  // The largest file the puzzle tool reads (16 MiB): one larger is refused by the
  // game from its size, and never read, so that no upload can fill the tab's memory.
  const MOST_SERIES_BYTES = 16 * 1024 * 1024;

  function offerSeriesFile(file) {
    if (!file) return;
    // The name heads the lines of faults; a long one is cut to fit the game's event.
    const offer = 'series\t' + file.name.replace(/[\t\n]/g, ' ').slice(0, 100) + '\t' + file.size;
    $('series-faults').hidden = true;
    if (file.size > MOST_SERIES_BYTES) {
      page.seriesFile = null;
      pushEvent(offer);
      return;
    }
    file.arrayBuffer().then(
      (buffer) => {
        page.seriesFile = new Uint8Array(buffer);
        pushEvent(offer);
      },
      () => page.seriesRefused(file.name + ': cannot be read'),
    );
  }

  function useShippedSeries() {
    page.seriesReady('shipped', '');
  }

  // --- Keys, taps and buttons
  // The modifiers go with the key: the game decides what Shift+F7 is, as the window does.
  function sendKey(code, key, held) {
    startSound();
    pushEvent('key\t' + code + '\t' + key + '\t' + (held || ''));
  }

  // A button takes the focus from Tab alone (see wirePage), and then Enter and Space,
  // the keyboard's way to press it; elsewhere they are the game's.
  function pressesTheButton(event) {
    return (event.key === 'Enter' || event.key === ' ') && event.target instanceof HTMLButtonElement;
  }

  function onKeyDown(event) {
    // Shortcuts of the browser and the system stay theirs.
    if (event.ctrlKey || event.altKey || event.metaKey || pressesTheButton(event)) return;
    // F11 and F12 still reach the browser (full screen, its tools); Tab still moves focus.
    const browserKeeps = event.code === 'F11' || event.code === 'F12' || event.key === 'Tab';
    if (!browserKeeps) event.preventDefault();
    sendKey(event.code, event.key, event.shiftKey ? 'shift' : '');
  }

  // The screen takes the space the page gives it: the window's width, and its height
  // below the heading. A whole multiple of the PC's screen keeps every pixel square;
  // where the largest that fits leaves much of the space unused (or none fits, on a
  // phone) the screen takes all of it, each pixel still drawn in one colour of the
  // PC's palette, never smoothed (image-rendering: pixelated).
  const WHOLE_MULTIPLE_FILLS = 0.9;
  function screenScale(availableWidth, availableHeight) {
    const fits = Math.min(availableWidth / SCREEN_WIDTH, availableHeight / SCREEN_HEIGHT);
    const whole = Math.floor(fits);
    return whole >= 1 && whole >= fits * WHOLE_MULTIPLE_FILLS ? whole : fits;
  }

  function fitScreen() {
    const box = $('screen-box');
    const canvas = $('screen');
    const fullscreen = document.fullscreenElement === box;
    const width = document.documentElement.clientWidth;
    const top = box.getBoundingClientRect().top + window.scrollY;
    const height = fullscreen ? window.innerHeight : Math.max(window.innerHeight - top, SCREEN_HEIGHT / 2);
    const scale = screenScale(width, height);
    canvas.style.width = Math.floor(SCREEN_WIDTH * scale) + 'px';
    canvas.style.height = Math.floor(SCREEN_HEIGHT * scale) + 'px';
  }

  // A touch on the screen: a tap says where it fell; a swipe is the arrow of its
  // direction, which slides the tile that it points from into the blank.
  const SWIPE_CSS_PX = 24;
  function wireTouches(canvas) {
    let start = null;
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      startSound();
      start = { id: event.pointerId, x: event.clientX, y: event.clientY };
    });
    canvas.addEventListener('pointercancel', () => {
      start = null;
    });
    canvas.addEventListener('pointerup', (event) => {
      if (!start || start.id !== event.pointerId) return;
      const [dx, dy] = [event.clientX - start.x, event.clientY - start.y];
      const from = start;
      start = null;
      if (Math.max(Math.abs(dx), Math.abs(dy)) >= SWIPE_CSS_PX) {
        const arrow = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft') : dy > 0 ? 'ArrowDown' : 'ArrowUp';
        sendKey(arrow, arrow);
        return;
      }
      const rect = canvas.getBoundingClientRect();
      const x = Math.floor(((from.x - rect.left) / rect.width) * SCREEN_WIDTH);
      const y = Math.floor(((from.y - rect.top) / rect.height) * SCREEN_HEIGHT);
      pushEvent('tap\t' + x + '\t' + y);
    });
  }

  function wirePage() {
    document.addEventListener('keydown', onKeyDown, true);
    wireTouches($('screen'));
    // A click or a tap presses a button without focusing it, so the keys typed next
    // still go to the game.
    for (const button of document.querySelectorAll('button')) {
      button.addEventListener('mousedown', (event) => event.preventDefault());
    }
    for (const button of document.querySelectorAll('#keys button, #arrow-pad button')) {
      button.addEventListener('click', () => sendKey(button.dataset.code, button.dataset.key));
    }
    $('again').addEventListener('click', () => pushEvent('again'));
    $('mute').addEventListener('click', () => {
      muted = !muted;
      remember(MUTE_KEY, muted ? 'yes' : 'no');
      startSound();
      showMute();
    });
    $('fullscreen').addEventListener('click', () => {
      const box = $('screen-box');
      if (document.fullscreenElement) document.exitFullscreen();
      else if (box.requestFullscreen) box.requestFullscreen();
    });
    $('series-button').addEventListener('click', () => $('series-input').click());
    $('series-input').addEventListener('change', (event) => {
      offerSeriesFile(event.target.files[0]);
      event.target.value = '';
    });
    $('shipped-button').addEventListener('click', useShippedSeries);
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      offerSeriesFile(event.dataTransfer.files[0]);
    });
    const seriesName = remembered(SERIES_NAME_KEY, '');
    const ownSeries = page.seriesId() !== 'shipped';
    $('series-name').textContent = ownSeries && seriesName ? seriesName : 'the shipped series (Spanish/English)';
    $('shipped-button').hidden = !ownSeries;
    window.addEventListener('resize', fitScreen);
    document.addEventListener('fullscreenchange', fitScreen);
    showMute();
    fitScreen();
    // Offline once loaded: where the browser allows it (secure pages only).
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('offline.js').catch(() => {});
    }
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wirePage);
  else wirePage();

  return page;
})();
