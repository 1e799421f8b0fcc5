// SPDX-License-Identifier: GPL-2.0-or-later
// The game for a screen reader: the screen's whole text beside the canvas, a polite
// log of what happens, and the end of the game told in words.
export default (function () {
  const $ = (id) => document.getElementById(id);
  const text = {};

  // The copy is a block for each row of the screen, and only the rows that changed
  // are written again: the clock's second rewrites one, so the browser lays out that
  // row alone, in a box that takes no part in the page's layout (page.css), and a
  // screen reader finds the whole text in the page at every moment, row by row.
  let rows = [];
  text.show = (words) => {
    const copy = $('screen-text');
    const lines = words.split('\n');
    if (words.endsWith('\n')) lines.pop();
    if (rows.length !== lines.length) {
      copy.textContent = '';
      rows = lines.map(() => copy.appendChild(document.createElement('div')).appendChild(document.createTextNode('')));
    }
    lines.forEach((line, i) => {
      const shown = line + '\n';
      if (rows[i].data !== shown) rows[i].data = shown;
    });
  };

  // Each new line is spoken once, even one that says the same as the line before.
  const ANNOUNCEMENTS_KEPT = 200;
  text.announce = (words) => {
    const log = $('announcements');
    const line = document.createElement('p');
    line.textContent = words;
    log.appendChild(line);
    while (log.childElementCount > ANNOUNCEMENTS_KEPT) log.firstElementChild.remove();
  };

  text.showEnded = (exitStatus, message) => {
    const again = 'Type Enter, or tap the screen, to play again.';
    const ended = (message || 'The game has ended.') + ' ' + again;
    $('ended-message').textContent = ended;
    $('ended').hidden = false;
    text.announce(ended);
  };

  text.showPlaying = () => {
    $('ended').hidden = true;
  };

  return text;
})();
