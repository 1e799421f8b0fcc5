// SPDX-License-Identifier: GPL-2.0-or-later
// The game's web page in WebKit (MiniBrowser under WebKitWebDriver, on a virtual
// display), served from loopback: the title screen pixel for pixel (and its text
// laid out for the accessibility tree), a puzzle
// solved with the arrow keys and taps with the celebration heard, F5 held back
// from the browser, the new records kept over a reload, and a series of one's own
// chosen in the page's file input.
//
// usage: node webkit_test.js SITE_DIR TITLE_IMAGES_DIR SERIES_TEXT
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  copyLaidOut, expectModulesUnrefused, serveFolder, screenText, stepRunner, markDocument, sameDocument,
} = require('./browser_support');
const { listenToTones, expectClosingSweep } = require('./tones_heard');
const { TILE_CELLS, BLANK, boardIn, solutionIn, arrowFor, afterSlide, recordsIn, countShows } = require('./screen_board');
const { launchWebKit, webKitMissing, until } = require('./webkit_driver');

const [siteDir, imagesDir, seriesTextPath] = process.argv.slice(2);

// The screen text once `check` holds for it.
const screenWhen = (session, what, check) => until(what, async () => {
  const text = await screenText(session);
  return check(text) && text;
});

const waitForText = (session, text) => screenWhen(session, '"' + text + '"', (shown) => shown.includes(text));

// The canvas's pixels, RGBA, as base64 (a plain array of a million numbers is slow
// to carry over the protocol).
async function canvasPixels(session) {
  const encoded = await session.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 400).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(binary);
  });
  return Buffer.from(encoded, 'base64');
}

// Clicks the middle of the screen cell at `row`, `column` (from 1) of the canvas,
// wherever the page puts it and whatever size it draws it.
async function tapCell(session, [row, column]) {
  const box = await session.evaluate(() => {
    const { x, y, width, height } = document.getElementById('screen').getBoundingClientRect();
    return { x, y, width, height };
  });
  await session.clickAt(box.x + ((column - 1) * 16 + 8) * (box.width / 640),
                        box.y + ((row - 1) * 16 + 8) * (box.height / 400));
}

// Plays the steps, the first `byKeys` with the arrows and the rest by tapping the
// tile, each once the game has counted the one before (it drops keys typed ahead).
async function slide(session, steps, byKeys) {
  let board = boardIn(await screenText(session));
  for (const [i, tile] of steps.entries()) {
    if (i < byKeys) await session.press(arrowFor(tile, Array.from(board).indexOf(BLANK)));
    else await tapCell(session, TILE_CELLS[tile]);
    board = afterSlide(board, tile);
    if (i + 1 < steps.length) await screenWhen(session, 'the count ' + (i + 1), (text) => countShows(text, i + 1));
  }
}

async function startPuzzle(session, pressF7 = true) {
  await session.press('Escape');
  await waitForText(session, 'to start');
  if (!pressF7) return;
  await session.press('F7');
  await screenWhen(session, 'the puzzle started', (text) => !text.includes('to start'));
}

async function run() {
  const missing = webKitMissing();
  if (missing) {
    console.log('skipped: the page is not played in WebKit here: ' + missing);
    return;
  }
  const seriesText = fs.readFileSync(seriesTextPath, 'utf8');
  const server = await serveFolder(siteDir);
  const url = 'http://127.0.0.1:' + server.port + '/index.html';
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'webkit-test-'));
  const step = stepRunner();
  let session = null;
  try {
    session = await launchWebKit(1300, 950);
    let moves = 0;
    await step('WebKit: the page\'s modules run under its security policy, and the title screen is the native renderer\'s picture, pixel for pixel', async () => {
      await session.goto(url);
      await waitForText(session, 'Type the Esc key to begin');
      await session.evaluate(listenToTones);
      const lit = fs.readFileSync(path.join(imagesDir, 'title-cursor-lit.rgba'));
      const dark = fs.readFileSync(path.join(imagesDir, 'title-cursor-dark.rgba'));
      const shown = await canvasPixels(session);
      assert.ok(shown.equals(lit) || shown.equals(dark), 'the canvas differs from the title screen in either cursor phase');
      // WebKit, as Firefox, puts in its accessibility tree the text it lays out.
      assert.ok(await copyLaidOut(session), 'the screen\'s text copy is laid out');
      await expectModulesUnrefused(session);
    });

    await step('WebKit: a puzzle solved with arrows and taps wins both records, with the celebration heard', async () => {
      await markDocument(session);
      await startPuzzle(session);
      // The noise off and on: the browser does not reload the page at F5.
      for (const indicator of ['NOISE OFF', 'NOISE ON']) {
        await session.press('F5');
        await waitForText(session, indicator);
      }
      assert.deepEqual(await session.evaluate(() => window.heldBack), { Escape: true, F7: true, F5: true });
      assert.ok(await sameDocument(session), 'F5 did not reload the page');
      const steps = solutionIn(await screenText(session), seriesText);
      assert.ok(steps.length >= 2, 'the scramble moved the tiles');
      moves = steps.length;
      await slide(session, steps, Math.ceil(steps.length / 2));
      await waitForText(session, 'YOU HOLD TWO RECORDS');
      await waitForText(session, 'RETURN key to PLAY AGAIN');
      expectClosingSweep(await session.evaluate(() => window.tonesHeard));
      await session.press('Enter');
      await waitForText(session, 'to start');
    });

    await step('WebKit: the records are kept over a reload', async () => {
      await session.reload();
      await waitForText(session, 'Type the Esc key to begin');
      await startPuzzle(session, false);
      const records = recordsIn(await screenText(session));
      assert.equal(records.moves, moves);
      assert.notEqual(records.time, '59:59', 'the speed record beaten');
    });

    await step('WebKit: a series of one\'s own, chosen in the file input, plays with records of its own', async () => {
      const file = path.join(files, 'own-series.txt');
      fs.writeFileSync(file, '# Colours\nVERDE  green\nNEGRO  black\n');
      await session.chooseFile('#series-input', file);
      await session.waitFor(() => document.getElementById('series-name').textContent.includes('own-series.txt'));
      await waitForText(session, 'Type the Esc key to begin');
      await startPuzzle(session, false);
      assert.equal(recordsIn(await screenText(session)).moves, 999, 'this series starts with records of its own');
    });
  } finally {
    if (session) await session.close();
    server.close();
    fs.rmSync(files, { recursive: true, force: true });
  }
  console.log('webkit test: ' + step.summary());
  if (step.failures.length) process.exit(1);
}

run().catch((error) => {
  console.error(error);
  process.exit(1);
});
