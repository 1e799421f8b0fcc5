// SPDX-License-Identifier: GPL-2.0-or-later
// A teacher's lesson in the system's Chromium, headless, served from loopback: a
// series of five words made in "Make a series", a faulty row told at the row, the
// series shared as a link and the link opened in a fresh profile, where it plays in
// the series' order, with records of its own, each word solved listed beside the
// screen; the pupil comes back and meets only the words not yet solved; a damaged
// link and an oversized one refused with the series in play kept; the worksheet
// printed to PDF; the puzzle tool's link for the same text opening the same series.
//
// usage: node lesson_test.js SITE_DIR TOOL OUT_DIR
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serveFolder, launchChromium, screenText, waitForText, stepRunner } = require('./browser_support');
const { rowIn, solutionIn, arrowFor, afterSlide, boardIn, BLANK } = require('./screen_board');

const [siteDir, tool, outDir] = process.argv.slice(2);
const LESSON = [['HOLAS', 'hello'], ['GATOS', 'cats'], ['PERRO', 'dog'], ['LECHE', 'milk'], ['QUESO', 'cheese']];
const lessonText = '# Animals and food\n' + LESSON.map(([w, c]) => w + '  ' + c + '\n').join('');

async function openPage(browser, url) {
  const page = await browser.newPage();
  page.setDefaultTimeout(60000);
  page.on('pageerror', (error) => {
    throw new Error('page error: ' + error.message);
  });
  await page.setViewport({ width: 1024, height: 900 });
  await page.goto(url);
  return page;
}

const clueOnScreen = async (page) => rowIn(await screenText(page), 16).slice(9).join('').trim();

// From the title (or a win screen) to the board; gives its clue.
async function nextPuzzle(page, first) {
  await page.keyboard.press(first ? 'Escape' : 'Enter');
  await waitForText(page, 'to start');
  await page.keyboard.press('F7');
  await page.waitForFunction(() => !document.getElementById('screen-text').textContent.includes('to start'));
  return clueOnScreen(page);
}

// Solves the board with the arrows, each once the game has counted the one before (it
// drops keys typed ahead), then waits for the win screen.
async function solveOnScreen(page) {
  // The celebration's noise off, so that the win screen follows at once.
  if (!rowIn(await screenText(page), 22).join('').includes('NOISE OFF')) {
    await page.keyboard.press('F5');
    await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('NOISE OFF'));
  }
  let board = boardIn(await screenText(page));
  const steps = solutionIn(await screenText(page), lessonText);
  for (const [i, tile] of steps.entries()) {
    await page.keyboard.press(arrowFor(tile, Array.from(board).indexOf(BLANK)));
    board = afterSlide(board, tile);
    if (i + 1 < steps.length) {
      await page.waitForFunction(
        (n) => new RegExp('║\\s*' + n + '║').test(document.getElementById('screen-text').textContent.split('\n')[20]),
        {}, i + 1);
    }
  }
  await waitForText(page, 'RETURN key to PLAY AGAIN');
}

async function makeSeries(page) {
  await page.waitForFunction(() => document.body.dataset.ready === 'yes');
  await page.type('#title', 'Animals and food');
  const words = await page.$$('.word');
  const clues = await page.$$('.clue');
  for (const [i, [word, clue]] of LESSON.entries()) {
    await words[i].type(i === 2 ? 'PERROS' : word);
    await clues[i].type(clue);
  }
  const checks = await page.$$eval('.check', (cells) => cells.map((cell) => cell.textContent));
  assert.match(checks[2], /five letters|5 letters|letters/, 'the faulty row says what is wrong: ' + checks[2]);
  assert.deepEqual(checks.filter((c) => c === 'sound').length, 4, 'the other rows are sound: ' + checks);
  assert.ok(await page.$eval('#share', (b) => b.disabled), 'no sharing while a row is faulty');
  await words[2].click({ clickCount: 3 });
  await words[2].type('PERRO');
  await page.waitForFunction(() => !document.getElementById('share').disabled);
  assert.match(await page.$eval('#summary', (e) => e.textContent), /^5 puzzles/);
}

async function run() {
  const server = await serveFolder(siteDir);
  const base = 'http://127.0.0.1:' + server.port + '/';
  const browser = await launchChromium(puppeteer);
  const step = stepRunner();
  let link;
  try {
    await step('a series of five made in the page, each row checked as typed, is shared as a link', async () => {
      const page = await openPage(browser, base + 'maker.html');
      await makeSeries(page);
      await page.click('#in-order');
      await page.click('#share');
      await page.waitForFunction(() => document.getElementById('share-link').value !== '');
      link = await page.$eval('#share-link', (e) => e.value);
      assert.ok(link.startsWith(base + '#series='), 'the link: ' + link);
      assert.ok(link.endsWith('&order=file'), link);
      // The puzzle tool's link for the same text and site is the same series.
      const textFile = path.join(outDir, 'lesson.txt');
      fs.writeFileSync(textFile, lessonText);
      const toolLink = execFileSync(tool, ['link', textFile, base, '--in-order'], { encoding: 'utf8' }).trim();
      const decoded = await page.evaluate(async (l) => {
        const { seriesOfFragment } = await import('./share_link.js');
        const { bytes } = await seriesOfFragment(l.slice(l.indexOf('#')), 1 << 20);
        return new TextDecoder().decode(bytes);
      }, toolLink);
      assert.equal(decoded, lessonText);
      // The worksheet, printed as the browser prints it.
      await page.evaluate(() => {
        window.print = () => {};
      });
      await page.click('#worksheet');
      await page.emulateMediaType('print');
      await page.pdf({ path: path.join(outDir, 'worksheet.pdf'), format: 'A4' });
      const sheet = await page.$eval('#sheet', (e) => e.innerText);
      for (const [word, clue] of LESSON) {
        assert.ok(sheet.includes(clue), 'the worksheet holds the clue ' + clue);
        assert.ok(sheet.includes(word), 'the answers page holds ' + word);
      }
      assert.equal(await page.$$eval('#sheet-clues .boxes', (b) => b.length), 5);
      await page.close();
    });

    await step('the link, opened in a fresh profile, plays the series in its order, listing each word solved', async () => {
      const context = await browser.createBrowserContext();
      const page = await openPage(context, link);
      await page.waitForFunction(() => document.getElementById('series-name').textContent.includes('Animals and food'));
      await waitForText(page, 'Type the Esc key to begin');
      assert.equal(await page.evaluate(() => window.location.hash), '', 'the link is taken once');
      const met = [];
      for (let i = 0; i < 3; ++i) {
        met.push(await nextPuzzle(page, i === 0));
        if (i === 0) assert.match(rowIn(await screenText(page), 11).join(''), /999/, 'records of its own');
        if (i < 2) await solveOnScreen(page);
      }
      assert.deepEqual(met, ['hello', 'cats', 'dog'], 'in the order of the series');
      const listed = await page.$$eval('#solved-words li', (items) => items.map((i) => i.textContent));
      assert.deepEqual(listed, ['HOLAS  hello', 'GATOS  cats'], 'the words solved, listed');
      // Coming back at random: only the three not yet solved before any repeat.
      await page.click('#in-order');
      await page.reload();
      await waitForText(page, 'Type the Esc key to begin');
      const again = [];
      for (let i = 0; i < 3; ++i) {
        again.push(await nextPuzzle(page, i === 0));
        await solveOnScreen(page);
      }
      assert.deepEqual(again.sort(), ['cheese', 'dog', 'milk'], 'the other three first: ' + again);
      await page.screenshot({ path: path.join(outDir, 'lesson-words.png') });
      // A damaged link and an oversized one: refused, and the series in play kept.
      for (const [what, fragment] of [['damaged', '#series=AAAA@@'], ['oversized', '#series=' + oversized()]]) {
        await page.goto(base + 'index.html' + fragment);
        await page.waitForFunction(() => !document.getElementById('series-faults').hidden);
        const said = await page.$eval('#series-faults', (e) => e.textContent);
        assert.match(said, /^This link was not taken; the series in play stays as it was/, what + ': ' + said);
        assert.ok((await page.$eval('#series-name', (e) => e.textContent)).includes('Animals and food'), what);
      }
      await context.close();
    });
  } finally {
    await browser.close();
    server.close();
  }
  console.log(step.summary());
  if (step.failures.length) process.exit(1);
}

// A link whose series inflates far beyond 16 MiB: a long run of one letter.
function oversized() {
  const zlib = require('node:zlib');
  const bytes = zlib.deflateRawSync(Buffer.alloc(20 * 1024 * 1024, 0x41));
  return bytes.toString('base64url');
}

run().catch((error) => {
  console.error(error);
  process.exit(1);
});
