// SPDX-License-Identifier: GPL-2.0-or-later
// What waits for the game: the page's events (keys, taps, buttons, files) in the
// order they came, and the game's waits, which end at their time or at the next
// event. The game takes the events whenever it wakes; nothing here calls it.
export default (function () {
  const MAX_TIMER_MS = 2147483647; // longer timers fire at once
  const queue = [];
  let wakeWaiter = null;

  function push(event) {
    queue.push(event);
    if (wakeWaiter) {
      const wake = wakeWaiter;
      wakeWaiter = null;
      wake();
    }
  }

  const next = () => (queue.length ? queue.shift() : null);

  const wait = (timeoutMs, wakeOnEvent) =>
    new Promise((resolve) => {
      if (wakeOnEvent && queue.length) {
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

  return { push, next, wait };
})();
