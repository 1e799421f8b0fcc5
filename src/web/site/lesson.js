// SPDX-License-Identifier: GPL-2.0-or-later
// What the page keeps for a lesson: the teacher's order (a switch, or a shared link
// that asks for it), each series' progress in this browser, so that a pupil who
// comes back meets the puzzles not yet solved first, and the words solved in this
// visit, listed beside the screen to copy or print.
import choices from './choices.js';
import series from './series.js';

export default (function () {
  const ORDER_KEY = 'zorvana-order';
  const PROGRESS_PREFIX = 'zorvana-progress-';
  const $ = (id) => document.getElementById(id);

  const lesson = {};

  lesson.inOrder = () => choices.remembered(ORDER_KEY, 'random') === 'file';
  lesson.setInOrder = (inOrder) => choices.remember(ORDER_KEY, inOrder ? 'file' : 'random');

  // The progress of the series of this key, as the game wrote it ('' when none).
  lesson.progress = (key) => choices.remembered(PROGRESS_PREFIX + key, '');
  lesson.keepProgress = (key, text) => choices.remember(PROGRESS_PREFIX + key, text);

  lesson.solved = (answer, clue) => {
    const item = document.createElement('li');
    item.textContent = answer + '  ' + clue;
    $('solved-words').append(item);
    $('words').hidden = false;
  };

  // A link that carries a series (from "Make a series", or the puzzle tool's link):
  // checked and taken as a file offered is, the series in play kept when it is not.
  async function takeLinkedSeries() {
    const fragment = window.location.hash;
    if (!/^#(.*&)?series=/.test(fragment)) return;
    // Taken once: a reload plays the series taken, not the link again.
    history.replaceState(null, '', window.location.pathname + window.location.search);
    try {
      const link = await import('./share_link.js');
      const { bytes, inOrder } = await link.seriesOfFragment(fragment, series.MOST_SERIES_BYTES);
      lesson.setInOrder(inOrder);
      const title = new TextDecoder().decode(bytes.subarray(0, 200)).match(/^#\s*(.+)/);
      series.offerBytes(title ? title[1].trim() : 'the shared series', bytes);
    } catch (error) {
      series.fromLink = true;
      series.refused(error.message[0].toUpperCase() + error.message.slice(1) + '.');
    }
  }

  lesson.wire = () => {
    const order = $('in-order');
    order.checked = lesson.inOrder();
    order.addEventListener('change', () => lesson.setInOrder(order.checked));
    $('print-words').addEventListener('click', () => window.print());
    takeLinkedSeries();
  };

  return lesson;
})();
