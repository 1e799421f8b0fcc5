// SPDX-License-Identifier: GPL-2.0-or-later
// The page that makes a series: rows of word and clue (or a pasted series text), each
// row checked as it is typed by the puzzle tool's own code, built into this page as
// WebAssembly; then played at once, downloaded as the text and the puzzle file,
// shared as a link that carries the series itself, or printed as a worksheet.
import createMaker from './tk5vorn-maker.js';
import { linkOf, MOST_LINK_CHARS } from './share_link.js';

const $ = (id) => document.getElementById(id);
const FIRST_ROWS = 5;

const maker = await createMaker();

// The game's code is handed the text as UTF-8 in its own memory.
function withText(text, use) {
  const length = maker.lengthBytesUTF8(text) + 1;
  const at = maker._malloc(length);
  try {
    maker.stringToUTF8(text, at, length);
    return use(at);
  } finally {
    maker._free(at);
  }
}

function checked(text) {
  const lines = maker.UTF8ToString(withText(text, (at) => maker._zv_maker_check(at))).split('\n');
  const faults = new Map();
  for (const line of lines.slice(1)) {
    if (!line) continue;
    const tab = line.indexOf('\t');
    faults.set(Number(line.slice(0, tab)), line.slice(tab + 1));
  }
  return { count: Number(lines[0]), faults };
}

function packed(text) {
  const length = withText(text, (at) => maker._zv_maker_pack(at));
  const from = maker._zv_maker_bytes();
  return maker.HEAPU8.slice(from, from + length);
}

function addRow(word = '', clue = '') {
  const row = document.createElement('tr');
  const number = $('row-list').children.length + 1;
  row.innerHTML =
    '<th scope="row"></th><td><input class="word" type="text" maxlength="40" autocapitalize="characters"' +
    ' spellcheck="false"></td><td><input class="clue" type="text" maxlength="60"></td>' +
    '<td class="check" aria-live="polite"></td>';
  row.querySelector('th').textContent = String(number);
  const wordInput = row.querySelector('.word');
  const clueInput = row.querySelector('.clue');
  wordInput.value = word;
  clueInput.value = clue;
  wordInput.setAttribute('aria-label', 'Word ' + number);
  clueInput.setAttribute('aria-label', 'Clue ' + number);
  $('row-list').append(row);
  return row;
}

const rowsOf = () => Array.from($('row-list').children);
const wordOf = (row) => row.querySelector('.word').value.trim();
const clueOf = (row) => row.querySelector('.clue').value.trim();

// The series text of the rows, and which row each of its lines is.
function seriesText() {
  const lines = [];
  const rowOfLine = new Map();
  const title = $('title').value.trim();
  if (title) lines.push('# ' + title);
  for (const row of rowsOf()) {
    const word = wordOf(row);
    const clue = clueOf(row);
    if (!word && !clue) continue;
    lines.push(clue ? word + '  ' + clue : word);
    rowOfLine.set(lines.length, row);
  }
  return { text: lines.map((line) => line + '\n').join(''), rowOfLine };
}

// A word the text would take for something else than a puzzle.
function rowFault(row) {
  const word = wordOf(row);
  if (!word && clueOf(row)) return 'the word is missing';
  if (/^[#@]/.test(word)) return 'a word cannot start with ' + word[0];
  if (/\s/.test(word)) return 'a word is one word: no blanks in it';
  return '';
}

let sound = false;

function check() {
  const { text, rowOfLine } = seriesText();
  const { count, faults } = checked(text);
  let wrong = 0;
  for (const row of rowsOf()) {
    const cell = row.querySelector('.check');
    const empty = !wordOf(row) && !clueOf(row);
    let fault = rowFault(row);
    for (const [line, message] of faults) if (rowOfLine.get(line) === row && !fault) fault = message;
    if (fault) wrong++;
    cell.textContent = empty ? '' : fault || 'sound';
    cell.className = 'check ' + (empty ? '' : fault ? 'fault' : 'sound');
  }
  sound = wrong === 0 && count > 0 && !faults.size;
  $('summary').textContent = sound
    ? count + (count === 1 ? ' puzzle' : ' puzzles') + ', every row sound.'
    : wrong
      ? wrong + (wrong === 1 ? ' row' : ' rows') + ' to put right.'
      : 'Write at least one word with its clue.';
  for (const id of ['play', 'download-text', 'download-file', 'share', 'worksheet']) $(id).disabled = !sound;
  return text;
}

function download(name, bytes, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

const fileStem = () =>
  $('title')
    .value.trim()
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-|-$/g, '') || 'series';

const gameAddress = () => new URL('./', window.location.href).href;

async function link() {
  const address = await linkOf(gameAddress(), check(), $('in-order').checked);
  if (address.length > MOST_LINK_CHARS) throw new Error('too long a series for a link: download the file instead');
  return address;
}

function putPasted() {
  const rows = [];
  for (const line of $('pasted').value.split(/\r?\n/)) {
    const trimmed = line.trim();
    if (!trimmed) continue;
    if (trimmed.startsWith('#')) {
      if (!$('title').value.trim() && !rows.length) $('title').value = trimmed.replace(/^#\s*/, '');
      continue;
    }
    const [, word, clue] = trimmed.match(/^(\S+)\s*(.*)$/);
    rows.push([word, clue]);
  }
  $('row-list').replaceChildren();
  for (const [word, clue] of rows) addRow(word, clue);
  if (!rows.length) addRow();
  check();
}

function printWorksheet() {
  const { text } = seriesText();
  const title = $('title').value.trim() || 'Spanish words';
  $('sheet-title').textContent = title;
  $('answers-title').textContent = title + ': the answers';
  const clues = $('sheet-clues');
  const answers = $('sheet-answers');
  clues.replaceChildren();
  answers.replaceChildren();
  for (const line of text.split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [, word, clue] = line.match(/^(\S+)\s*(.*)$/);
    const item = document.createElement('li');
    item.textContent = clue;
    const boxes = document.createElement('span');
    boxes.className = 'boxes';
    for (let i = 0; i < 5; i++) boxes.append(document.createElement('span'));
    item.append(boxes);
    clues.append(item);
    const answer = document.createElement('li');
    answer.textContent = word + ' (' + clue + ')';
    answers.append(answer);
  }
  window.print();
}

for (let i = 0; i < FIRST_ROWS; i++) addRow();
document.addEventListener('input', (event) => {
  if (event.target.matches('.word, .clue, #title')) check();
});
$('add-row').addEventListener('click', () => addRow().querySelector('.word').focus());
$('use-pasted').addEventListener('click', putPasted);
$('play').addEventListener('click', async () => {
  window.location.href = await link();
});
$('download-text').addEventListener('click', () => download(fileStem() + '.txt', check(), 'text/plain'));
$('download-file').addEventListener('click', () =>
  download('tk5vorn.rnd', packed(check()), 'application/octet-stream'),
);
$('share').addEventListener('click', async () => {
  try {
    $('share-link').value = await link();
  } catch (error) {
    $('share-link').value = error.message;
  }
  $('share-box').hidden = false;
  $('share-link').select();
});
$('copy-link').addEventListener('click', () => {
  $('share-link').select();
  navigator.clipboard?.writeText($('share-link').value);
});
$('worksheet').addEventListener('click', printWorksheet);
check();
document.body.dataset.ready = 'yes';
