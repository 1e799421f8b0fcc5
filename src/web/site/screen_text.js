// SPDX-License-Identifier: GPL-2.0-or-later
// The game for a screen reader: the screen's whole text beside the canvas, a polite
// log of what happens, and the end of the game told in words.
export default (function () {
  const $ = (id) => document.getElementById(id);
  const text = {};

  text.show = (words) => {
    $('screen-text').textContent = words;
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
