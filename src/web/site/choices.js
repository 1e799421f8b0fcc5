// SPDX-License-Identifier: GPL-2.0-or-later
// The player's choices that outlast the page (the sound switch, the series in play),
// in local storage; without it a choice lasts until the page is closed.
export default (function () {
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
      // Not kept: the choice holds for this page only.
    }
  }

  return { remembered, remember };
})();
