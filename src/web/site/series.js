// SPDX-License-Identifier: GPL-2.0-or-later
// The series in play: the shipped one or a file of the player's, offered by the
// button or dropped on the page, read here and checked and packed by the game,
// which then reloads the page with it.
import choices from './choices.js';
import events from './events.js';
import { MOST_SERIES_BYTES } from './game_facts.js';

export default (function () {
  const SERIES_KEY = 'zorvana-series';
  const SERIES_NAME_KEY = 'zorvana-series-name';
  // A file larger than the puzzle tool reads is refused by the game from its size,
  // and never read, so that no upload can fill the tab's memory.
  const $ = (id) => document.getElementById(id);

  // The bytes of the file offered last, until the game takes them.
  const series = { file: null };

  series.id = () => choices.remembered(SERIES_KEY, 'shipped');

  series.ready = (id, description) => {
    choices.remember(SERIES_KEY, id);
    choices.remember(SERIES_NAME_KEY, description);
    window.location.reload();
  };

  // The faults of a file, or of a link's series when one is offered (series.fromLink).
  series.fromLink = false;
  series.refused = (text) => {
    const faults = $('series-faults');
    const what = series.fromLink ? 'This link' : 'This file';
    faults.textContent = what + ' was not taken; the series in play stays as it was.\n' + text;
    faults.hidden = false;
  };

  series.MOST_SERIES_BYTES = MOST_SERIES_BYTES;

  // Bytes from elsewhere than a file (a shared link), offered as a file is.
  series.offerBytes = (name, bytes) => {
    $('series-faults').hidden = true;
    series.fromLink = true;
    series.file = bytes;
    events.push({ kind: 'series', name: name.replace(/[\t\n]/g, ' ').slice(0, 100), size: bytes.length });
  };

  function offer(file) {
    if (!file) return;
    series.fromLink = false;
    // The name heads the lines of faults; a long one is cut short.
    const offered = { kind: 'series', name: file.name.replace(/[\t\n]/g, ' ').slice(0, 100), size: file.size };
    $('series-faults').hidden = true;
    if (file.size > MOST_SERIES_BYTES) {
      series.file = null;
      events.push(offered);
      return;
    }
    file.arrayBuffer().then(
      (buffer) => {
        series.file = new Uint8Array(buffer);
        events.push(offered);
      },
      // Not named: its name is shown only as the game escapes it, and the game never saw it.
      () => series.refused('The file cannot be read.'),
    );
  }

  series.wire = () => {
    $('series-button').addEventListener('click', () => $('series-input').click());
    $('series-input').addEventListener('change', (event) => {
      offer(event.target.files[0]);
      event.target.value = '';
    });
    $('shipped-button').addEventListener('click', () => series.ready('shipped', ''));
    // A shipped series of the menu: its records are its own, kept under its name.
    const menu = $('series-menu');
    menu.value = series.id().startsWith('shipped') ? series.id() : '';
    if (menu.selectedIndex < 0) menu.value = '';
    menu.addEventListener('change', () => {
      const chosen = menu.options[menu.selectedIndex];
      if (chosen.value === 'shipped') series.ready('shipped', '');
      else if (chosen.value) series.ready(chosen.value, chosen.textContent.replace(/, \d+ puzzles$/, ''));
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      offer(event.dataTransfer.files[0]);
    });
    const name = choices.remembered(SERIES_NAME_KEY, '');
    const own = series.id() !== 'shipped';
    $('series-name').textContent = own && name ? name : 'the shipped series (Spanish/English)';
    $('shipped-button').hidden = !own;
  };

  return series;
})();
