// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the game: the one object the game (tk5vorn.js, through
// zorvana_web.js) calls, made of the page's parts, each a module of its own
// (events, screen, screen text, sound, input, series, storage), the page's own
// buttons wired, and the game started with it. Nothing here calls the game after,
// which takes what waits for it whenever it wakes.
import events from './events.js';
import input from './input.js';
import lesson from './lesson.js';
import screen from './screen.js';
import series from './series.js';
import sound from './sound.js';
import storage from './storage.js';
import text from './screen_text.js';
import startGame from './tk5vorn.js';

const gamePage = (function () {
  const $ = (id) => document.getElementById(id);

  const page = {
    nextEvent: events.next,
    wait: events.wait,
    showImage: screen.showImage,
    showText: text.show,
    announce: text.announce,
    showEnded: (exitStatus, message) => {
      text.showEnded(exitStatus, message);
      input.showKeysOf('ended');
    },
    showKeysOf: input.showKeysOf,
    showPlaying: text.showPlaying,
    tone: sound.tone,
    resumeDelays_ms: sound.resumeDelays_ms,
    audioState: sound.state,
    seriesId: series.id,
    seriesReady: series.ready,
    seriesRefused: series.refused,
    storage,
    lesson,
  };
  // What the page has shown and sounded, for its tests and its benchmark.
  Object.defineProperty(page, 'framesShown', { get: () => screen.framesShown });
  Object.defineProperty(page, 'lastImageAt_ms', { get: () => screen.lastImageAt_ms });
  Object.defineProperty(page, 'tonesPlayed', { get: () => sound.tonesPlayed });
  // What the page's security policy refused once the page's modules ran (one it
  // refused before would have kept the page from running at all).
  page.policyViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    page.policyViolations.push(event.violatedDirective + ': ' + (event.blockedURI || 'inline'));
  });
  // The game takes the file offered, and lets go of it.
  Object.defineProperty(page, 'seriesFile', {
    get: () => series.file,
    set: (bytes) => {
      series.file = bytes;
    },
  });

  // A write the storage could not make is told on the page.
  page.storageNotice = (notice) => {
    const shown = $('storage-notice');
    shown.textContent = notice;
    shown.hidden = false;
  };
  page.storage.onRefused = page.storageNotice;

  function wirePage() {
    screen.prepare();
    input.wire();
    series.wire();
    page.lesson.wire();
    sound.wireSwitch($('mute'));
    // A click or a tap presses a button without focusing it, so the keys typed next
    // still go to the game.
    for (const button of document.querySelectorAll('button')) {
      button.addEventListener('mousedown', (event) => event.preventDefault());
    }
    $('again').addEventListener('click', () => events.push('again'));
    // Full screen is the game's whole part of the page: the picture, the keys and the pad.
    // A browser that cannot show an element so (a phone's, some) shows no such button.
    if (!document.fullscreenEnabled) $('fullscreen').hidden = true;
    $('fullscreen').addEventListener('click', () => {
      const play = $('play');
      if (document.fullscreenElement) document.exitFullscreen();
      else if (play.requestFullscreen) play.requestFullscreen();
    });
    // The picture is fitted again whenever its box changes: the window, the view turned
    // on its side, full screen, a notice shown, a key row relabelled.
    if ('ResizeObserver' in window) new ResizeObserver(screen.fit).observe($('screen-box'));
    else window.addEventListener('resize', screen.fit);
    document.addEventListener('fullscreenchange', () => {
      $('fullscreen').setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
      screen.fit();
    });
    screen.fit();
    // Offline once loaded: where the browser allows it (secure pages only).
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('offline.js').catch(() => {});
    }
  }

  // A module runs once the document is parsed: the page is there to wire.
  wirePage();
  return page;
})();

// For the page's tests and its benchmark, which look at what it has shown and sounded.
window.ZorvanaPage = gamePage;
startGame({ zorvanaPage: gamePage });
