// SPDX-License-Identifier: GPL-2.0-or-later
// The box, the clue and the records as the page's screen text shows them (one line
// a row, one character a cell), and the shortest way to solve the box: what every
// browser's run of the page reads and plays.
'use strict';

const assert = require('node:assert/strict');

// Row `row` (from 1) of the screen text, as an array of characters, one a cell.
function rowIn(text, row) {
  return Array.from(text.split('\n')[row - 1] || '');
}

// The tile cells, reading order: rows 9 and 11, columns 18, 20, 22.
const TILE_CELLS = [[9, 18], [9, 20], [9, 22], [11, 18], [11, 20], [11, 22]];
const BLANK = '█';

function boardIn(text) {
  return TILE_CELLS.map(([r, c]) => rowIn(text, r)[c - 1]).join('');
}

// The answer to the clue on screen (row 16), from the series text.
function answerFor(clue, seriesText) {
  for (const line of seriesText.split('\n')) {
    const match = /^(\S{5})\s+(.*?)\s*$/.exec(line);
    if (match && !line.startsWith('#') && match[2] === clue) return match[1];
  }
  throw new Error('no answer for the clue "' + clue + '"');
}

// The shortest slide sequence from board to answer: each step names the tile cell
// that slides into the blank.
function solve(board, answer) {
  const goal = answer + BLANK;
  const neighbours = [[1, 3], [0, 2, 4], [1, 5], [0, 4], [1, 3, 5], [2, 4]];
  const from = new Map([[board, null]]);
  const queue = [board];
  while (queue.length) {
    const state = queue.shift();
    if (state === goal) break;
    const blank = Array.from(state).indexOf(BLANK);
    for (const tile of neighbours[blank]) {
      const cells = Array.from(state);
      [cells[blank], cells[tile]] = [cells[tile], cells[blank]];
      const next = cells.join('');
      if (!from.has(next)) {
        from.set(next, { state, tile });
        queue.push(next);
      }
    }
  }
  assert.ok(from.has(goal), 'the board ' + board + ' can be solved');
  const steps = [];
  for (let s = goal; from.get(s); s = from.get(s).state) steps.unshift(from.get(s).tile);
  return steps;
}

// The shortest solution of the box in the screen text.
function solutionIn(text, seriesText) {
  const clue = rowIn(text, 16).slice(9).join('').trim();
  return solve(boardIn(text), answerFor(clue, seriesText));
}

// The arrow that slides tile cell `tile` into the blank cell.
function arrowFor(tile, blank) {
  const [tr, tc] = TILE_CELLS[tile];
  const [br, bc] = TILE_CELLS[blank];
  if (tr === br) return tc < bc ? 'ArrowRight' : 'ArrowLeft';
  return tr < br ? 'ArrowDown' : 'ArrowUp';
}

// The board once tile cell `tile` has slid into the blank.
function afterSlide(board, tile) {
  const cells = Array.from(board);
  const blank = cells.indexOf(BLANK);
  [cells[blank], cells[tile]] = [cells[tile], cells[blank]];
  return cells.join('');
}

// The two records as the play screen shows them.
function recordsIn(text) {
  const moves = /║\s*(\d+)║/.exec(rowIn(text, 11).join(''));
  const time = /(\d\d:\d\d)/.exec(rowIn(text, 16).slice(0, 9).join(''));
  assert.ok(moves && time, 'the records on screen');
  return { moves: Number(moves[1]), time: time[1] };
}

// Whether the play screen's count (row 21) shows `count`.
function countShows(text, count) {
  return new RegExp('║\\s*' + count + '║').test(text.split('\n')[20] || '');
}

module.exports = {
  TILE_CELLS, BLANK, rowIn, boardIn, answerFor, solutionIn, arrowFor, afterSlide, recordsIn, countShows,
};
