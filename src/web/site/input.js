// SPDX-License-Identifier: GPL-2.0-or-later
// The player's hands: the keyboard, touches on the screen and the on-screen keys,
// each handed to the game as the event of the key or of the place tapped.
import events from './events.js';
import { SCREEN_HEIGHT_PX, SCREEN_WIDTH_PX } from './game_facts.js';
import sound from './sound.js';

export default (function () {
  // The modifiers go with the key: the game decides what Shift+F7 is, as the window does.
  function sendKey(code, key, shift = false) {
    sound.allow();
    events.push({ kind: 'key', code, key, shift });
  }

  // A button takes the focus from Tab alone (see the page's wiring), and then Enter
  // and Space, the keyboard's way to press it; elsewhere they are the game's.
  function pressesTheButton(event) {
    return (event.key === 'Enter' || event.key === ' ') && event.target instanceof HTMLButtonElement;
  }

  function onKeyDown(event) {
    // Shortcuts of the browser and the system stay theirs.
    if (event.ctrlKey || event.altKey || event.metaKey || pressesTheButton(event)) return;
    // F11 and F12 still reach the browser (full screen, its tools); Tab still moves focus.
    const browserKeeps = event.code === 'F11' || event.code === 'F12' || event.key === 'Tab';
    if (!browserKeeps) event.preventDefault();
    sendKey(event.code, event.key, event.shiftKey);
  }

  // A touch on the screen: a tap says where it fell; a swipe is the arrow of its
  // direction, which slides the tile that it points from into the blank.
  const SWIPE_CSS_PX = 24;
  function wireTouches(canvas) {
    let start = null;
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      sound.allow();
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
      const x = Math.floor(((from.x - rect.left) / rect.width) * SCREEN_WIDTH_PX);
      const y = Math.floor(((from.y - rect.top) / rect.height) * SCREEN_HEIGHT_PX);
      events.push({ kind: 'tap', x, y });
    });
  }

  // The on-screen keys, each named as the game's legend names it, or by what it does on
  // the screen in view (its data-on-SCREEN label), where the legend does not say it.
  const KEY_ROW = '#keys button';
  function showKeysOf(screenName) {
    for (const button of document.querySelectorAll(KEY_ROW)) {
      if (button.dataset.legend === undefined) button.dataset.legend = button.textContent;
      const label = button.getAttribute('data-on-' + screenName) || button.dataset.legend;
      if (button.textContent !== label) button.textContent = label;
    }
  }

  function wire() {
    document.addEventListener('keydown', onKeyDown, true);
    wireTouches(document.getElementById('screen'));
    for (const button of document.querySelectorAll('#keys button, #arrow-pad button')) {
      button.addEventListener('click', () => sendKey(button.dataset.code, button.dataset.key));
    }
  }

  return { wire, showKeysOf };
})();
