// SPDX-License-Identifier: GPL-2.0-or-later
// The game's web page in the system's Chromium, headless, served from loopback:
// the title screen pixel for pixel, a puzzle solved with arrows and taps, the game
// all in view on a phone and a tablet held either way, in full screen too, puzzles
// begun, started and solved in full screen on a phone by touch alone, the screen
// large and sharp in a wide window,
// the new record kept over a reload, Shift+F7 no F7, the browser's own use of F1
// and F5 held back, no request to anyone else and none after the load, a faulty
// series and one of 2 GB refused, two tabs of one series, a browser without storage
// and one whose storage is full, a won record over a reload or a closed tab (in
// Firefox too, with its title pixel for pixel), a whole puzzle told to a screen
// reader, and the screen's text, read from the accessibility tree, two tabs of a
// plain-http page, a rebuilt site found and reloaded at many offsets and a site
// rebuilt with another shipped series (both in Firefox too), values the page never
// writes in its storage, the records of an earlier page's folder, the scripts as
// modules under the page's policy, and the page again with no server.
//
// usage: node browser_test.js SITE_DIR TITLE_IMAGES_DIR SERIES_TEXT OTHER_SERIES_SITE_DIR OTHER_SERIES_TEXT
// (the last two: the site built again with another shipped series)
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {
  copyLaidOut, expectModulesUnrefused, gameFacts, serveFolder, launchChromium, launchFirefox, screenText, waitForText,
  stepRunner, markDocument, sameDocument,
} = require('./browser_support');
const { listenToTones, expectClosingSweep } = require('./tones_heard');
const {
  TILE_CELLS, BLANK, rowIn, boardIn, answerFor, solutionIn, arrowFor, afterSlide, recordsIn,
} = require('./screen_board');

const [siteDir, imagesDir, seriesTextPath, otherSeriesSite, otherSeriesTextPath] = process.argv.slice(2);
const { width: WIDTH, height: HEIGHT, palette: PALETTE } = gameFacts(siteDir);

const rowOf = async (page, row) => rowIn(await screenText(page), row);
const readBoard = async (page) => boardIn(await screenText(page));
const solutionOnScreen = async (page, seriesText) => solutionIn(await screenText(page), seriesText);
const recordsOnScreen = async (page) => recordsIn(await screenText(page));

// The solution `steps` two moves longer a pair: `pairs` times first the tile of
// the first step slides into the blank and back.
function withDetours(board, steps, pairs) {
  const blank = Array.from(board).indexOf(BLANK);
  const detour = [];
  for (let i = 0; i < pairs; ++i) detour.push(steps[0], blank);
  return [...detour, ...steps];
}

// Plays the steps, each with `move(tile, blank)` once the game has counted the one
// before (it drops keys typed ahead).
async function slideWith(page, steps, move) {
  let board = await readBoard(page);
  for (const [i, tile] of steps.entries()) {
    const blank = Array.from(board).indexOf(BLANK);
    await move(tile, blank);
    board = afterSlide(board, tile);
    if (i + 1 < steps.length) {
      await page.waitForFunction(
        (n) => new RegExp('║\\s*' + n + '║').test(document.getElementById('screen-text').textContent.split('\n')[20]),
        {}, i + 1);
    }
  }
}

// Plays the steps, the first `byKeys` with the arrows and the rest by tapping the tile.
async function slide(page, steps, byKeys = steps.length) {
  let played = 0;
  await slideWith(page, steps, async (tile, blank) => {
    if (played++ < byKeys) await page.keyboard.press(arrowFor(tile, blank));
    else await tapCell(page, TILE_CELLS[tile]);
  });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A point of the page, in CSS pixels, at pixel (x, y) of the 640x400 screen.
async function pagePoint(page, x, y) {
  const box = await (await page.$('#screen')).boundingBox();
  return { x: box.x + x * (box.width / WIDTH), y: box.y + y * (box.height / HEIGHT) };
}

// A random point of a tile's drawn box: its cell and its half of the grid lines
// round it, a cell of 16 x 16 pixels and 8 more on each side.
function randomPointOfTileBox([row, column]) {
  const inside = (first) => first - 8 + 1 + Math.random() * 30;
  return [inside((column - 1) * 16), inside((row - 1) * 16)];
}

async function tapCell(page, [row, column]) {
  const box = await (await page.$('#screen')).boundingBox();
  const x = box.x + ((column - 1) * 16 + 8) * (box.width / WIDTH);
  const y = box.y + ((row - 1) * 16 + 8) * (box.height / HEIGHT);
  await page.mouse.click(x, y);
}

// What of the game's part of the page lies outside the view, as the boxes of its
// elements tell: the picture, each key of the row and of the pad (where it shows),
// the page's buttons beside them. Empty when all is in view.
function outOfView(tab) {
  return tab.evaluate(() => {
    const out = [];
    for (const element of document.querySelectorAll('#screen, #keys button, #arrow-pad button, #controls button')) {
      const box = element.getBoundingClientRect();
      if (box.width === 0 && box.height === 0) continue; // not shown here, as the pad without touch
      if (box.left < 0 || box.top < 0 || box.right > window.innerWidth + 0.5 || box.bottom > window.innerHeight + 0.5) {
        out.push((element.id || element.textContent) + ' at ' + [box.left, box.top, box.right, box.bottom].map(Math.round));
      }
    }
    return out;
  });
}

// The size of a tile's drawn box (its cell and its half of the grid lines round it,
// 32 of the screen's 640 pixels across) in CSS pixels.
const tileSize = async (tab) => ((await (await tab.$('#screen')).boundingBox()).width * 32) / WIDTH;

const keyLabel = (tab, code) => tab.$eval('#keys button[data-code="' + code + '"]', (e) => e.textContent);

// Full screen, asked for as a player asks, by a tap on its button.
async function enterFullScreen(tab) {
  await tab.tap('#fullscreen');
  await tab.waitForFunction(() => document.fullscreenElement === document.getElementById('play'));
  // The button says so once the browser has told the page.
  await tab.waitForFunction(() => document.getElementById('fullscreen').getAttribute('aria-pressed') === 'true');
  // The picture is fitted to the box once the browser has laid it out anew.
  await tab.waitForFunction(() => {
    const [box, canvas] = ['screen-box', 'screen'].map((id) => document.getElementById(id).getBoundingClientRect());
    return Math.abs(box.width - canvas.width) < 2 || Math.abs(box.height - canvas.height) < 2;
  });
}

async function canvasPixels(page) {
  return Buffer.from(
    await page.$eval('#screen', (canvas) => Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data)),
  );
}

// Every address the page asks for, kept on the page object.
function noteRequests(page) {
  page.requested = [];
  page.on('request', (request) => page.requested.push(request.url()));
}

// ZORVANA_TEST_TIME_OF_DAY=HH:MM:SS starts each page's local time of day there, as it
// starts the other games' (tests/support/game_clock.py): the page's clock, shifted,
// runs on from that time.
const TIME_OF_DAY = process.env.ZORVANA_TEST_TIME_OF_DAY || null;

function startAtTimeOfDay(timeOfDay) {
  const RealDate = Date;
  const [hours, minutes, seconds] = timeOfDay.split(':').map(Number);
  const now = new RealDate();
  const wanted = new RealDate(now.getFullYear(), now.getMonth(), now.getDate(), hours, minutes, seconds);
  const offset = wanted.getTime() - now.getTime();
  class ShiftedDate extends RealDate {
    constructor(...when) {
      if (when.length === 0) super(RealDate.now() + offset);
      else super(...when);
    }
    static now() {
      return RealDate.now() + offset;
    }
  }
  window.Date = ShiftedDate;
}

// Starts the puzzle in each tab in turn, its celebration's noise off.
async function startQuietly(tabs) {
  for (const tab of tabs) {
    await tab.bringToFront();
    await startPuzzle(tab);
    await tab.keyboard.press('F5');
    await waitForText(tab, 'NOISE OFF');
  }
}

// What any tab's browser refused under the page's content security policy, as its
// console tells it.
const refusedByPolicy = [];

// A new tab of the game (in a browser or one of its contexts), at the title screen;
// `beforeLoad` runs in the page before its own scripts.
async function openGame(browser, url, beforeLoad = null, viewport = { width: 1024, height: 900 }) {
  const page = await browser.newPage();
  page.setDefaultTimeout(60000);
  noteRequests(page);
  page.on('console', (message) => {
    if (/Content Security Policy/i.test(message.text())) refusedByPolicy.push(message.text());
  });
  await page.setViewport(viewport);
  if (TIME_OF_DAY) await page.evaluateOnNewDocument(startAtTimeOfDay, TIME_OF_DAY);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  page.on('pageerror', (error) => {
    throw new Error('page error: ' + error.message);
  });
  await page.goto(url);
  await waitForText(page, 'Type the Esc key to begin');
  return page;
}

// From the title screen on to the puzzle: Esc, the scramble, and (unless not asked) F7.
async function startPuzzle(page, pressF7 = true) {
  await page.keyboard.press('Escape');
  await waitForText(page, 'to start');
  if (!pressF7) return;
  await page.keyboard.press('F7');
  await page.waitForFunction(() => !document.getElementById('screen-text').textContent.includes('to start'));
}

// Past the win screens to the next puzzle, which stores any record the game holds.
async function winAndPlayOn(page) {
  await waitForText(page, 'RETURN key to PLAY AGAIN');
  await page.keyboard.press('Enter');
  await waitForText(page, 'to start');
}

// What a screen reader finds in the page's log of announcements, line by line, read
// from the browser's accessibility tree rather than from the document.
async function announcementsHeard(page) {
  const cdp = await page.createCDPSession();
  try {
    await cdp.send('Accessibility.enable');
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const logs = nodes.filter((node) => node.role && node.role.value === 'log');
    assert.equal(logs.length, 1, 'one log in the accessibility tree');
    const [log] = logs;
    assert.equal(log.name && log.name.value, 'What happens in the game');
    const live = (log.properties || []).find((property) => property.name === 'live');
    assert.equal(live && live.value.value, 'polite', 'the log is a polite live region');
    const textOf = (node) => {
      if (!node) return '';
      if (node.role && node.role.value === 'StaticText') return node.name.value;
      return (node.childIds || []).map((id) => textOf(byId.get(id))).join('');
    };
    return (log.childIds || []).map((id) => textOf(byId.get(id)));
  } finally {
    await cdp.detach();
  }
}

// The rows of the screen's text copy that a screen reader does not find in Chromium's
// accessibility tree (a copy the browser leaves unrendered is an empty node there).
async function rowsMissingFromTree(page) {
  const cdp = await page.createCDPSession();
  try {
    await cdp.send('Accessibility.enable');
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const inTree = nodes.filter((node) => node.role && node.role.value === 'StaticText').map((node) => node.name.value).join('');
    const rows = (await screenText(page)).split('\n').filter((row) => row.trim() !== '');
    return rows.filter((row) => !inTree.includes(row));
  } finally {
    await cdp.detach();
  }
}

const announcementCount = (page) => page.$eval('#announcements', (e) => e.childElementCount);
async function waitForAnnouncements(page, count) {
  await page.waitForFunction((n) => document.getElementById('announcements').childElementCount >= n, {}, count);
}

// The box as the game reads it out: "O E S / B S blank".
function boxWords(board) {
  const tiles = Array.from(board).map((tile) => (tile === BLANK ? 'blank' : tile));
  return tiles.slice(0, 3).join(' ') + ' / ' + tiles.slice(3).join(' ');
}
const DIRECTION_WORDS = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down' };

// The keys of the page's stored files, the bytes of one (as numbers), a value stored
// under a key (an array of numbers: those bytes; 'no bytes': an empty file), and a
// file removed, through the page's own IndexedDB.
function withFiles(page, work, ...args) {
  return page.evaluate(async (work, ...rest) => {
    const request = indexedDB.open('zorvana-letter-box', 1);
    const db = await new Promise((resolve) => { request.onsuccess = () => resolve(request.result); });
    const files = db.transaction('files', 'readwrite').objectStore('files');
    const done = (call) => new Promise((resolve) => { call.onsuccess = () => resolve(call.result); });
    try {
      if (work === 'keys') return await done(files.getAllKeys());
      if (work === 'get') {
        const value = await done(files.get(rest[0]));
        return value instanceof Uint8Array ? Array.from(value) : null;
      }
      if (work === 'delete') return await done(files.delete(rest[0]));
      const value = rest[1] === 'no bytes' ? new Uint8Array(0) : rest[1];
      return await done(files.put(Array.isArray(value) ? new Uint8Array(value) : value, rest[0]));
    } finally {
      db.close();
    }
  }, work, ...args);
}
const storedFiles = (page) => withFiles(page, 'keys');
const storedFile = (page, key) => withFiles(page, 'get', key);
const storeValue = (page, key, value) => withFiles(page, 'put', key, value);
const removeFile = (page, key) => withFiles(page, 'delete', key);

// The name of a site's build, as its offline worker has it.
const buildNameOf = (site) => /const VERSION = '(\w+)'/.exec(fs.readFileSync(path.join(site, 'offline.js'), 'utf8'))[1];

// A second build of the site, B: each of its page, its scripts and its game marked
// as B (the program by a custom section of the WebAssembly module, which changes
// nothing it does), and named as the build names it. The names of both builds.
function siteBuilds(site, folder) {
  const rebuilt = path.join(folder, 'site-B');
  fs.cpSync(site, rebuilt, { recursive: true });
  const html = path.join(rebuilt, 'index.html');
  fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<title>Zorvana Letter Box', '<title>Zorvana Letter Box B'));
  fs.appendFileSync(path.join(rebuilt, 'page.js'), "\nwindow.siteBuild = 'B';\n");
  fs.appendFileSync(path.join(rebuilt, 'tk5vorn.js'), "\nwindow.gameScriptBuild = 'B';\n");
  const name = Buffer.from('zorvana-build');
  const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.from('B')]);
  fs.appendFileSync(path.join(rebuilt, 'tk5vorn.wasm'), Buffer.concat([Buffer.from([0, payload.length]), payload]));
  const source = path.join(__dirname, '..', '..', 'src', 'web');
  execFileSync('cmake', ['-DSITE_DIR=' + rebuilt, '-DTEMPLATE=' + path.join(source, 'site', 'offline.js'), '-P',
                         path.join(source, 'site_version.cmake')]);
  const builds = { A: buildNameOf(site), B: buildNameOf(rebuilt) };
  assert.notEqual(builds.A, builds.B, 'each build has a name of its own');
  return builds;
}

// Run in the page before its scripts: notes the build of the WebAssembly module it
// compiles.
function noteWasmBuild() {
  const note = (module) => {
    window.wasmBuild = WebAssembly.Module.customSections(module, 'zorvana-build').length ? 'B' : 'A';
  };
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = (...args) => streaming(...args).then((result) => (note(result.module), result));
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) =>
    instantiate(...args).then((result) => (result.module ? note(result.module) : note(args[0]), result));
}

// The build of each part of the page in view: the page, its scripts, the game's
// script and its program.
const buildOf = (page) =>
  page.evaluate(() => [document.title.endsWith(' B') ? 'B' : 'A', window.siteBuild || 'A', window.gameScriptBuild || 'A',
                       window.wasmBuild || '?']);
const wholly = (build) => [build, build, build, build];

// Once the offline copy holds the build whole, as the one the next navigation loads.
const newestKept = (page, version) =>
  page.waitForFunction(async (v) => {
    const newest = await (await caches.open('zorvana-pages')).match('/zorvana-pages/newest');
    return newest !== undefined && (await newest.json()) === v && (await caches.has('zorvana-letter-box-' + v));
  }, { polling: 100 }, version);

async function run() {
  const seriesText = fs.readFileSync(seriesTextPath, 'utf8');
  const server = await serveFolder(siteDir);
  const url = 'http://127.0.0.1:' + server.port + '/index.html';
  const browser = await launchChromium(puppeteer);
  // The series files the test gives the page, in a folder of its own.
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'browser-test-'));
  const step = stepRunner();
  const { failures } = step;
  let page;
  let loadRequests = 0;
  try {
    await step('the title screen is the native renderer\'s picture, pixel for pixel', async () => {
      page = await openGame(browser, url, listenToTones);
      const lit = fs.readFileSync(path.join(imagesDir, 'title-cursor-lit.rgba'));
      const dark = fs.readFileSync(path.join(imagesDir, 'title-cursor-dark.rgba'));
      const shown = await canvasPixels(page);
      assert.ok(shown.equals(lit) || shown.equals(dark), 'the canvas differs from the title screen in either cursor phase');
      // The cursor blinks while the game waits for Esc: the other phase comes to show.
      const other = shown.equals(lit) ? dark : lit;
      const blinkDeadline = Date.now() + 5000;
      while (!(await canvasPixels(page)).equals(other)) {
        assert.ok(Date.now() < blinkDeadline, 'the cursor did not turn over in 5 s');
      }
      const origin = new URL(url).origin + '/';
      assert.deepEqual(page.requested.filter((address) => !address.startsWith(origin)), [], 'asked of no one else');
      loadRequests = page.requested.length;
    });

    let moves = 0;
    await step('a puzzle solved with arrows and taps wins both records, with the celebration heard', async () => {
      await markDocument(page);
      const title = ['lit', 'dark'].map((phase) => fs.readFileSync(path.join(imagesDir, 'title-cursor-' + phase + '.rgba')));
      await startPuzzle(page);
      // The canvas follows the game's pages, not only its first: the play screen is
      // drawn in place of the title, and a change of the frame's colours is drawn too.
      const playing = await canvasPixels(page);
      assert.ok(!title.some((picture) => picture.equals(playing)), 'the canvas still shows the title screen');
      // New frame colours, the help's two pages (and F10 there) and back, and the
      // noise switched off and on: the browser neither opens its help, nor reloads
      // the page, nor moves the focus.
      await page.keyboard.press('F6');
      await waitForText(page, 'FRAME OFF');
      await page.waitForFunction(
        (before) => {
          const canvas = document.getElementById('screen');
          const now = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          return now.some((byte, i) => byte !== before[i]);
        },
        {}, Array.from(playing));
      const showsCount = (shows) =>
        page.waitForFunction((s) => document.getElementById('screen-text').textContent.includes('COUNT') === s, {}, shows);
      await page.keyboard.press('F1');
      await showsCount(false);
      // The help page takes F1 alone: F10 beeps, once what was typed behind it is dropped.
      const tones = await page.evaluate(() => window.tonesHeard.length);
      await page.keyboard.press('F10');
      await page.waitForFunction((n) => window.tonesHeard.length > n, {}, tones);
      for (const [key, shows] of [['F1', false], ['F1', true]]) {
        await page.keyboard.press(key);
        await showsCount(shows);
      }
      for (const indicator of ['NOISE OFF', 'NOISE ON']) {
        await page.keyboard.press('F5');
        await waitForText(page, indicator);
      }
      assert.deepEqual(await page.evaluate(() => window.heldBack),
                       { Escape: true, F7: true, F6: true, F1: true, F10: true, F5: true });
      assert.ok(await page.evaluate(() => document.activeElement === document.body), 'the focus stayed');
      // After a second of silence the sound's context is suspended, and the audio
      // service rests; the next tone resumes it and starts at its time, once it runs.
      await page.waitForFunction(() => window.ZorvanaPage.audioState() === 'suspended', { timeout: 20000 });
      const heard = await page.evaluate(() => window.tonesHeard.length);
      await page.keyboard.press('F8'); // no key of the game: a warning beep
      await page.waitForFunction((n) => window.tonesHeard.length > n, {}, heard);
      const beep = await page.evaluate((n) => window.tonesHeard[n], heard);
      assert.equal(beep.contextState, 'running');
      assert.ok(beep.start >= beep.contextTime && beep.start - beep.contextTime < 0.1, 'on time once resumed');
      assert.ok(await page.evaluate(() => window.ZorvanaPage.resumeDelays_ms.length) >= 1, 'resumed for the beep');
      assert.ok(await sameDocument(page), 'F1 and F5 did not reload the page');
      assert.equal((await browser.pages()).length, 2, 'F1 opened nothing');
      const steps = await solutionOnScreen(page, seriesText);
      assert.ok(steps.length >= 2, 'the scramble moved the tiles');
      moves = steps.length;
      // The first half by the keyboard, the rest by tapping the tile.
      await slide(page, steps, Math.ceil(steps.length / 2));
      await waitForText(page, 'YOU HOLD TWO RECORDS');
      await waitForText(page, 'RETURN key to PLAY AGAIN');
      expectClosingSweep(await page.evaluate(() => window.tonesHeard));
      await page.keyboard.press('Escape');
      await page.waitForSelector('#ended:not([hidden])');
      // The page the game cleared on its way out stays, with the offer to play again:
      // Enter starts a fresh run.
      assert.equal((await screenText(page)).trim(), '', 'the cleared page under the offer');
      await page.keyboard.press('Enter');
      await waitForText(page, 'Type the Esc key to begin');
      assert.ok(await page.$eval('#ended', (e) => e.hidden), 'the offer is gone');
      // The browser fetches the page's icon and manifest for itself, whenever it likes.
      const byTheBrowser = /\/(icon-\d+\.png|manifest\.webmanifest)$/;
      assert.deepEqual(page.requested.slice(loadRequests).filter((address) => !byTheBrowser.test(address)), [],
                       'nothing fetched after the load');
      assert.equal(await page.evaluate(() => document.cookie), '', 'no cookies');
    });

    await step('on a phone and a tablet held either way, in the page and in full screen: the picture, the keys and the pad all in view', async () => {
      const views = [[390, 844, 3], [844, 390, 3], [768, 1024, 2], [1024, 768, 2]];
      for (const [width, height, deviceScaleFactor] of views) {
        const context = await browser.createBrowserContext();
        const tab = await openGame(context, url, null, {
          width, height, deviceScaleFactor, isMobile: true, hasTouch: true, isLandscape: width > height,
        });
        const view = width + 'x' + height;
        assert.equal(await tab.$eval('#arrow-pad', (e) => getComputedStyle(e).display), 'grid', view + ': the arrow pad shows');
        assert.deepEqual(await outOfView(tab), [], view + ': out of view in the page');
        const inPage = await tileSize(tab);
        await enterFullScreen(tab);
        assert.deepEqual(await outOfView(tab), [], view + ': out of view in full screen');
        const inFullScreen = await tileSize(tab);
        if (width > height) {
          // Beside the picture, the keys leave it the whole height.
          const [screenBox, keysBox] = await Promise.all(['#screen', '#keys'].map(async (s) => (await tab.$(s)).boundingBox()));
          assert.ok(keysBox.x >= screenBox.x + screenBox.width, view + ': the keys stand beside the picture');
        }
        console.log('     ' + view + ': a tile is ' + inPage.toFixed(1) + ' CSS px in the page, ' + inFullScreen.toFixed(1) + ' in full screen');
        await tab.evaluate(() => document.exitFullscreen());
        await context.close();
      }
    });

    await step('on a phone in full screen, by touch alone: begun and started by taps on the screen, puzzles solved by taps in the tiles\' boxes, by swipes and by the arrow pad', async () => {
      const context = await browser.createBrowserContext();
      const phone = await openGame(context, url, null,
                                   { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await enterFullScreen(phone);
      const tapKey = (code) => phone.tap('#keys button[data-code="' + code + '"]');
      const tapScreen = async () => {
        const point = await pagePoint(phone, 320, 200);
        await phone.touchscreen.tap(point.x, point.y);
      };
      // The title's key begins; the key row says so, as the title does.
      assert.equal(await keyLabel(phone, 'Escape'), 'Esc BEGIN');
      await tapScreen();
      await waitForText(phone, 'to start');
      assert.equal(await keyLabel(phone, 'Escape'), 'Esc END', 'in play Esc ends, as the legend says');
      await tapScreen();
      await phone.waitForFunction(() => !document.getElementById('screen-text').textContent.includes('to start'));
      await tapKey('F5');
      await waitForText(phone, 'NOISE OFF');
      const touchPlays = {
        taps: async (tile) => {
          const point = await pagePoint(phone, ...randomPointOfTileBox(TILE_CELLS[tile]));
          await phone.touchscreen.tap(point.x, point.y);
        },
        swipes: async (tile, blank) => {
          // From the tile towards the blank, 40 CSS pixels in some 120 ms, as a finger
          // moves: a swipe of no duration is a fling to the browser, and the next tap,
          // which stops that fling, gives no click (the win screen's Enter key then
          // went unpressed).
          const [row, column] = TILE_CELLS[tile];
          const from = await pagePoint(phone, (column - 1) * 16 + 8, (row - 1) * 16 + 8);
          const way = { ArrowRight: [1, 0], ArrowLeft: [-1, 0], ArrowDown: [0, 1], ArrowUp: [0, -1] }[arrowFor(tile, blank)];
          await phone.touchscreen.touchStart(from.x, from.y);
          await phone.touchscreen.touchMove(from.x + 20 * way[0], from.y + 20 * way[1]);
          await pause(60);
          await phone.touchscreen.touchMove(from.x + 40 * way[0], from.y + 40 * way[1]);
          await pause(60);
          await phone.touchscreen.touchEnd();
        },
        'the arrow pad': (tile, blank) => phone.tap('#arrow-pad button[data-code="' + arrowFor(tile, blank) + '"]'),
      };
      for (const [how, move] of Object.entries(touchPlays)) {
        const steps = await solutionOnScreen(phone, seriesText);
        await slideWith(phone, steps, move);
        await waitForText(phone, 'RETURN key to PLAY AGAIN');
        assert.equal(await keyLabel(phone, 'Enter'), 'Enter PLAY AGAIN');
        await tapKey('Enter');
        await waitForText(phone, 'to start');
        await tapKey('F7');
        await phone.waitForFunction(() => !document.getElementById('screen-text').textContent.includes('to start'));
        console.log('     solved by ' + how + ' in ' + steps.length + ' moves');
      }
      assert.equal(await phone.evaluate(() => document.fullscreenElement && document.fullscreenElement.id), 'play',
                   'still in full screen');
      await phone.evaluate(() => document.exitFullscreen());
      await context.close();
    });

    await step('in a 1280x900 window the screen is larger than 640x400, every pixel one of the PC\'s colours', async () => {
      const context = await browser.createBrowserContext();
      const wide = await openGame(context, url, null, { width: 1280, height: 900 });
      const box = await (await wide.$('#screen')).boundingBox();
      assert.ok(box.width > WIDTH && box.height > HEIGHT, 'the screen is ' + box.width + 'x' + box.height);
      assert.ok(Math.abs(box.width / box.height - WIDTH / HEIGHT) < 0.01, 'in the PC screen\'s proportions');
      assert.equal(await wide.$eval('#arrow-pad', (e) => getComputedStyle(e).display), 'none', 'no arrow pad without touch');
      // The shown screen as the browser drew it, its edges left out.
      const inset = 2;
      const shot = await wide.screenshot({
        encoding: 'base64',
        clip: { x: box.x + inset, y: box.y + inset, width: Math.floor(box.width) - 2 * inset, height: Math.floor(box.height) - 2 * inset },
      });
      // Read back in a blank tab: the game's own page, under its security policy, loads
      // no image from a data address.
      const reader = await context.newPage();
      const offPalette = await reader.evaluate(async (png, colours) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + png;
        await image.decode();
        const canvas = document.createElement('canvas');
        [canvas.width, canvas.height] = [image.width, image.height];
        const context2d = canvas.getContext('2d');
        context2d.drawImage(image, 0, 0);
        const data = context2d.getImageData(0, 0, image.width, image.height).data;
        const palette = new Set(colours);
        const hex = (v) => v.toString(16).padStart(2, '0');
        let off = 0;
        let lit = 0;
        for (let i = 0; i < data.length; i += 4) {
          const key = '#' + hex(data[i]) + hex(data[i + 1]) + hex(data[i + 2]);
          if (!palette.has(key)) ++off;
          if (key !== colours[0]) ++lit;
        }
        return { off, lit: lit / (data.length / 4), pixels: data.length / 4 };
      }, shot, PALETTE);
      assert.equal(offPalette.off, 0, offPalette.off + ' of ' + offPalette.pixels + ' pixels are no colour of the PC\'s');
      // What the browser shows is the canvas's picture, not a blank or an older one:
      // as much of it lit, scaled up (the cursor's cell aside).
      const canvas = await canvasPixels(wide);
      let canvasLit = 0;
      for (let i = 0; i < canvas.length; i += 4) canvasLit += canvas[i] || canvas[i + 1] || canvas[i + 2] ? 1 : 0;
      const canvasShare = canvasLit / (canvas.length / 4);
      assert.ok(canvasShare > 0.01 && Math.abs(offPalette.lit - canvasShare) < 0.01,
                'the screen shows ' + offPalette.lit + ' of its pixels lit, the canvas ' + canvasShare);
      await context.close();
    });

    await step('the frame flash\'s tones let the sound rest once played; a key\'s tone keeps it running a second', async () => {
      const context = await browser.createBrowserContext();
      const tab = await openGame(context, url, listenToTones);
      await startPuzzle(tab);
      // The context's clock stands still while it is suspended: where it stopped, after
      // the last tone's end, is the silence the context ran on for.
      const silenceAfter = async (pitches, from) => {
        const lastTone = (p, first) => window.tonesHeard.slice(first).filter((t) => !p || p.includes(t.frequency)).pop();
        await tab.waitForFunction(lastTone, { timeout: 20000 }, pitches, from);
        await tab.waitForFunction(() => window.ZorvanaPage.audioState() === 'suspended', { timeout: 5000 });
        return tab.evaluate((p, first) => {
          const last = window.tonesHeard.slice(first).filter((t) => !p || p.includes(t.frequency)).pop();
          return window.toneContext.currentTime - last.end;
        }, pitches, from);
      };
      const afterFlash_s = await silenceAfter([300, 600], 0);
      assert.ok(afterFlash_s >= 0 && afterFlash_s < 0.5, 'the context ran ' + afterFlash_s + ' s after the flash');
      const heard = await tab.evaluate(() => window.tonesHeard.length);
      await tab.keyboard.press('F8'); // no key of the game: a warning tone
      const afterKey_s = await silenceAfter(null, heard);
      assert.ok(afterKey_s >= 0.9, 'the context ran only ' + afterKey_s + ' s after the beep');
      await context.close();
    });

    await step('the page\'s own buttons take Enter from the keyboard, and only when reached with Tab', async () => {
      for (let i = 0; i < 20 && (await page.evaluate(() => document.activeElement.id)) !== 'mute'; ++i) {
        await page.keyboard.press('Tab');
      }
      const pressed = () => page.$eval('#mute', (e) => e.getAttribute('aria-pressed'));
      assert.equal(await pressed(), 'false');
      await page.keyboard.press('Enter');
      assert.equal(await pressed(), 'true', 'Enter pressed the switch');
      assert.equal(await page.$eval('#mute', (e) => e.textContent), 'Mute', 'one label, the state told by pressed alone');
      await page.keyboard.press('Enter');
      assert.equal(await pressed(), 'false');
      // Clicked, the switch leaves Enter to the game (the title screen beeps at it).
      await page.evaluate(() => document.activeElement.blur());
      await page.click('#mute');
      await page.click('#mute');
      await page.keyboard.press('Enter');
      assert.equal(await pressed(), 'false');
      await page.evaluate(() => document.activeElement.blur());
    });

    await step('the records and the sound switch are kept over a reload', async () => {
      await page.click('#mute');
      await page.reload();
      await waitForText(page, 'Type the Esc key to begin');
      assert.equal(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')), 'true', 'still muted');
      await page.click('#mute');
      await startPuzzle(page, false);
      const movesRow = (await rowOf(page, 11)).join('');
      assert.match(movesRow, new RegExp('║\\s+' + moves + '║'), 'the moves record ' + moves + ' in: ' + movesRow);
      assert.doesNotMatch((await rowOf(page, 16)).join(''), /59:59/, 'the speed record beaten');
      // Shift+F7 is another key of the PC's, as in the window: the prompt beeps and stays.
      const tones = await page.evaluate(() => window.tonesHeard.length);
      await page.keyboard.down('Shift');
      await page.keyboard.press('F7');
      await page.keyboard.up('Shift');
      await page.waitForFunction((n) => window.tonesHeard.length > n, {}, tones);
      assert.match(await screenText(page), /to start/, 'Shift+F7 did not start the puzzle');
    });

    await step('a series text with a faulty line, dropped on the page, is refused, the old series kept', async () => {
      const file = path.join(files, 'faulty-series.txt');
      fs.writeFileSync(file, 'GATOS  cats\nPERRITO  little dog\nARAÑA  spider\n');
      const before = await page.$eval('#series-name', (e) => e.textContent);
      await markDocument(page);
      // Dropped on the page, as from a file manager.
      await page.evaluate((name, text) => {
        const dropped = new DataTransfer();
        dropped.items.add(new File([text], name, { type: 'text/plain' }));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
      }, path.basename(file), fs.readFileSync(file, 'utf8'));
      await page.waitForSelector('#series-faults:not([hidden])');
      const faults = await page.$eval('#series-faults', (e) => e.textContent);
      assert.match(faults, /faulty-series\.txt:2: /, faults);
      assert.equal(await page.$eval('#series-name', (e) => e.textContent), before);
      assert.ok(await sameDocument(page), 'the page did not reload');
    });

    await step('a text of 250 faulty lines: the first hundred faults are listed and the rest counted; a name of controls shown as escapes', async () => {
      // A name that would reverse the text after it, with a control: both shown as the tool shows them.
      const name = 'evil\u202etxt.exe\u0007.txt';
      await page.$eval('#series-faults', (e) => { e.hidden = true; });
      await markDocument(page);
      await page.evaluate((fileName, text) => {
        const dropped = new DataTransfer();
        dropped.items.add(new File([text], fileName, { type: 'text/plain' }));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
      }, name, 'PERRITO  little dog\n'.repeat(250));
      await page.waitForSelector('#series-faults:not([hidden])');
      const faults = await page.$eval('#series-faults', (e) => e.textContent);
      const shown = 'evil\\u{202e}txt.exe\\x07.txt';
      assert.ok(!/[\u202e\u0007]/.test(faults), 'no raw control in: ' + JSON.stringify(faults));
      assert.ok(faults.includes(shown + ':100: the answer PERRITO has 7 letters; it needs five\n'), faults);
      assert.ok(!faults.includes(':101: '), 'the 101st fault is not listed');
      assert.ok(faults.endsWith(shown + ': 150 more faults not listed; put these right and check again\n'), faults);
      assert.ok(await sameDocument(page), 'the page did not reload');
    });

    await step('the worst text the page reads, 16 MiB of lines of a control byte, is refused with its faults counted, the game still there', async () => {
      const file = path.join(files, 'controls.txt');
      fs.writeFileSync(file, '\x01\n'.repeat(8 * 1024 * 1024));
      await page.$eval('#series-faults', (e) => { e.hidden = true; });
      await markDocument(page);
      const started = Date.now();
      await (await page.$('#series-input')).uploadFile(file);
      await page.waitForSelector('#series-faults:not([hidden])', { timeout: 180000 });
      const faults = await page.$eval('#series-faults', (e) => e.textContent);
      assert.match(faults, /\ncontrols\.txt: 8388509 more faults not listed; put these right and check again\n$/, faults.slice(-300));
      assert.ok(faults.length < 20000, 'the faults shown are ' + faults.length + ' characters');
      console.log('     16 MiB of faulty lines checked in ' + ((Date.now() - started) / 1000).toFixed(1) + ' s');
      assert.ok(await sameDocument(page), 'the page did not reload');
      assert.doesNotMatch(await page.$eval('body', (e) => e.innerText), /bad_alloc|ended on an error/);
      fs.rmSync(file);
    });

    await step('a file of 2 GB offered as a series is refused from its size, unread, as the puzzle tool refuses it', async () => {
      const file = path.join(files, 'huge-series.txt');
      fs.closeSync(fs.openSync(file, 'w'));
      fs.truncateSync(file, 2000 * 1024 * 1024); // sparse: no disk is used
      await page.$eval('#series-faults', (e) => { e.hidden = true; });
      await markDocument(page);
      await (await page.$('#series-input')).uploadFile(file);
      await page.waitForSelector('#series-faults:not([hidden])');
      assert.match(await page.$eval('#series-faults', (e) => e.textContent),
                   /\nhuge-series\.txt: is larger than 16 MiB, far beyond any series or puzzle file\n/);
      const { JSHeapTotalSize } = await page.metrics();
      assert.ok(JSHeapTotalSize < 100 * 1024 * 1024, 'the page holds ' + JSHeapTotalSize + ' bytes of script memory');
      console.log('     script memory after the 2 GB file: ' + (JSHeapTotalSize / 1048576).toFixed(1) + ' MB');
      assert.ok(await sameDocument(page), 'the page did not reload');
      fs.rmSync(file);
    });

    await step('a sound series text is taken and played, with records of its own', async () => {
      const file = path.join(files, 'own-series.txt');
      fs.writeFileSync(file, '# Colours\nVERDE  green\nNEGRO  black\n');
      await (await page.$('#series-input')).uploadFile(file);
      await page.waitForFunction(() => document.getElementById('series-name').textContent.includes('own-series.txt'));
      await waitForText(page, 'Type the Esc key to begin');
      // Named by the title line of its text.
      assert.match((await rowOf(page, 3)).join(''), /^ ║ {34}Colours {35}║ ?$/);
      await startPuzzle(page, false);
      assert.match((await rowOf(page, 11)).join(''), /║\s+999║/, 'this series starts with records of its own');
    });

    await step('a shipped series chosen in the menu is named on the title screen and keeps records of its own', async () => {
      const weatherText = fs.readFileSync(path.join(path.dirname(seriesTextPath), 'series', 'weather.txt'), 'utf8');
      const context = await browser.createBrowserContext();
      const tab = await openGame(context, url);
      const choose = async (value, title) => {
        await Promise.all([tab.waitForNavigation(), tab.select('#series-menu', value)]);
        await waitForText(tab, 'Type the Esc key to begin');
        const row = (await rowOf(tab, 3)).join('');
        assert.ok(row.startsWith(' ║') && row.slice(2, 78).trim() === title && row[78] === '║', row);
        assert.equal(await tab.$eval('#series-menu', (e) => e.value), value);
        await startPuzzle(tab);
      };
      const weather = 'Quandor Set #10 (Spanish/English): Weather and seasons';
      await choose('shipped-weather', weather);
      assert.match(await tab.$eval('#series-name', (e) => e.textContent), /Weather and seasons/);
      const steps = await solutionOnScreen(tab, weatherText);
      await slide(tab, steps);
      await winAndPlayOn(tab);
      const won = await recordsOnScreen(tab);
      assert.equal(won.moves, steps.length);
      // The whole series' records are its own, and so are the weather's, kept.
      await choose('shipped', 'Quandor Set #10 (Spanish/English)');
      assert.equal((await recordsOnScreen(tab)).moves, 999);
      await choose('shipped-weather', weather);
      assert.deepEqual(await recordsOnScreen(tab), won);
      await context.close();
    });

    await step('a change of the local time mid-game (summer time, another zone) moves the game\'s clock not at all', async () => {
      await page.keyboard.press('F7');
      const clock = async () => {
        const shown = /(\d\d):(\d\d)/.exec((await rowOf(page, 12)).slice(31, 38).join(''));
        return shown ? Number(shown[1]) * 60 + Number(shown[2]) : -1;
      };
      const reaches = (seconds) => page.waitForFunction((s) => {
        const shown = /(\d\d):(\d\d)/.exec(document.getElementById('screen-text').textContent.split('\n')[11].slice(31, 38));
        return shown && Number(shown[1]) * 60 + Number(shown[2]) >= s;
      }, {}, seconds);
      await reaches(1);
      const offset = await page.evaluate(() => new Date().getTimezoneOffset());
      // Half an hour off, as the clock shows minutes and seconds within the hour.
      await page.emulateTimezone(offset === -330 ? 'America/New_York' : 'Asia/Kolkata');
      assert.notEqual(await page.evaluate(() => new Date().getTimezoneOffset()), offset, 'the local time moved');
      const before = await clock();
      await reaches(before + 2);
      assert.ok((await clock()) < before + 10, 'the clock went on by seconds: ' + (await clock()));
      await page.emulateTimezone();
    });

    await step('two tabs of one series: the better record stands, whichever wins last', async () => {
      const context = await browser.createBrowserContext();
      const first = await openGame(context, url);
      const second = await openGame(context, url);
      // Both read the first records; the second's clock starts first, so its time is the longer.
      await startQuietly([second, first]);
      const best = await solutionOnScreen(first, seriesText);
      await slide(first, best);
      await winAndPlayOn(first);
      const kept = await recordsOnScreen(first);
      assert.equal(kept.moves, best.length);

      // The second wins after, with more moves than the first's record but fewer than
      // the 999 it read: its game takes it for a record, and must not store it.
      await second.bringToFront();
      const board = await readBoard(second);
      const shortest = await solutionOnScreen(second, seriesText);
      const longer = withDetours(board, shortest, Math.max(0, Math.ceil((best.length + 1 - shortest.length) / 2)));
      assert.ok(longer.length > best.length);
      await slide(second, longer);
      await winAndPlayOn(second);

      const third = await openGame(context, url);
      await startPuzzle(third, false);
      assert.deepEqual(await recordsOnScreen(third), kept);
      await context.close();
    });

    await step('a screen reader is told a whole puzzle, in order, from the title and the clue to the win', async () => {
      const context = await browser.createBrowserContext();
      const tab = await openGame(context, url);
      // The screen's whole text is in the tree, row by row, as the copy holds it.
      assert.deepEqual(await rowsMissingFromTree(tab), [], 'rows of the title missing from the accessibility tree');
      assert.ok(await copyLaidOut(tab), 'the copy is laid out');
      await startPuzzle(tab);
      await tab.keyboard.press('F5');
      await waitForText(tab, 'NOISE OFF');
      let board = await readBoard(tab);
      const clue = (await rowOf(tab, 16)).slice(9).join('').trim();
      const answer = answerFor(clue, seriesText);
      const expected = [
        'Zorvana Letter Box, Quandor Set #10 (Spanish/English): type the Esc key to begin',
        'scrambling word',
        'type F7 to start',
        'the box: ' + boxWords(board) + '; clue: ' + clue,
        'celebration noise off',
        'peek: letter 1 is ' + Array.from(answer)[0] + '; count 5; F1 shows the next letter, F2 goes back',
        'back to the box: ' + boxWords(board) + '; clue: ' + clue + '; count 5',
        /^time-out at 00:0\d; type a key to go on$/,
      ];
      for (const key of ['F2', 'F2', 'F9']) {
        const heard = await announcementCount(tab);
        await tab.keyboard.press(key);
        await waitForAnnouncements(tab, heard + 1);
      }
      // The pause ends with the first move, which is made as in play; a tile tapped is
      // told as one slid by its arrow.
      expected.push(/^time-out over; the clock runs on from 00:0\d$/);
      const steps = await solutionOnScreen(tab, seriesText);
      for (const [i, tile] of steps.entries()) {
        const blank = Array.from(board).indexOf(BLANK);
        const arrow = arrowFor(tile, blank);
        expected.push(Array.from(board)[tile] + ' moved ' + DIRECTION_WORDS[arrow] + '; count ' + (6 + i) +
                      (i + 1 === steps.length ? '; solved: ' + answer : ''));
        board = afterSlide(board, tile);
        const heard = await announcementCount(tab);
        // The first half by the arrows, the rest by tapping the tile.
        if (i < steps.length / 2) await tab.keyboard.press(arrow);
        else await tapCell(tab, TILE_CELLS[tile]);
        await waitForAnnouncements(tab, heard + (i === 0 ? 2 : 1));
      }
      expected.push(new RegExp('^You hold two records: the least number of moves, ' + (5 + steps.length) +
                               ' moves, and the fastest time ever, \\d\\d:\\d\\d\\. Congratulations! ' +
                               'Enter plays again, Esc quits\\.$'));
      await waitForText(tab, 'RETURN key to PLAY AGAIN');
      assert.deepEqual(await rowsMissingFromTree(tab), [], 'rows of the win screen missing from the accessibility tree');
      await tab.keyboard.press('Escape');
      await tab.waitForSelector('#ended:not([hidden])');
      expected.push('The game has ended. Type Enter, or tap the screen, to play again.');
      const heard = await announcementsHeard(tab);
      assert.equal(heard.length, expected.length, 'heard: ' + JSON.stringify(heard, null, 1));
      expected.forEach((line, i) => {
        if (line instanceof RegExp) assert.match(heard[i], line);
        else assert.equal(heard[i], line);
      });
      await context.close();
    });

    await step('without storage the page says records are not kept, and the game plays', async () => {
      const context = await browser.createBrowserContext();
      const bare = await openGame(context, url, () => {
        Object.defineProperty(window, 'indexedDB', { get: () => undefined });
      });
      const notice = await bare.$eval('#storage-notice', (e) => (e.hidden ? '' : e.textContent));
      assert.match(notice, /records will not be kept/);
      await startPuzzle(bare, false);
      await context.close();
    });

    await step('with the storage full, a record that cannot be stored ends the game as the game\'s rules say', async () => {
      const context = await browser.createBrowserContext();
      // Once the puzzle is started every write is refused, as a full disk refuses it.
      const tab = await openGame(context, url, () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          const request = put.apply(this, args);
          if (window.storageFull) this.transaction.abort();
          return request;
        };
      });
      await startPuzzle(tab);
      await tab.evaluate(() => { window.storageFull = true; });
      await tab.keyboard.press('F5');
      await waitForText(tab, 'NOISE OFF');
      await slide(tab, await solutionOnScreen(tab, seriesText));
      await waitForText(tab, 'RETURN key to PLAY AGAIN');
      await tab.keyboard.press('Enter');
      await waitForText(tab, 'UNDEFINED ERROR, terminating program');
      await tab.waitForSelector('#ended:not([hidden])');
      assert.match(await tab.$eval('#ended-message', (e) => e.textContent), /tk5vorn\.(mov|spd)/);
      assert.match(await tab.$eval('#storage-notice', (e) => (e.hidden ? '' : e.textContent)), /records will not be kept/);
      await tab.keyboard.press('Enter');
      await waitForText(tab, 'Type the Esc key to begin');
      await context.close();
    });

    // The page can be reloaded or closed at any moment, with no word to the game:
    // a won record is stored as soon as the puzzle is solved.
    for (const [name, launch] of [['Chromium', () => browser], ['Firefox', () => launchFirefox(puppeteer)]]) {
      await step(name + ': the title pixel for pixel, and a won record kept over a reload on the win screen and a tab closed in the celebration', async () => {
        const other = await launch();
        const lit = fs.readFileSync(path.join(imagesDir, 'title-cursor-lit.rgba'));
        const dark = fs.readFileSync(path.join(imagesDir, 'title-cursor-dark.rgba'));
        try {
          for (const leave of ['reload', 'close']) {
            const context = await other.createBrowserContext();
            const tab = await openGame(context, url);
            const title = await canvasPixels(tab);
            assert.ok(title.equals(lit) || title.equals(dark), 'the canvas differs from the title screen in either cursor phase');
            // Firefox builds its accessibility tree from what it lays out (which its
            // remote protocol does not show a test): the copy is laid out, row by row.
            assert.ok(await copyLaidOut(tab), 'the screen\'s text copy is laid out');
            await expectModulesUnrefused(tab);
            await startPuzzle(tab);
            if (leave === 'reload') {
              await tab.keyboard.press('F5');
              await waitForText(tab, 'NOISE OFF');
            }
            const steps = await solutionOnScreen(tab, seriesText);
            await slide(tab, steps);
            let again = tab;
            if (leave === 'reload') {
              await waitForText(tab, 'RETURN key to PLAY AGAIN');
              await tab.reload();
            } else {
              await new Promise((resolve) => setTimeout(resolve, 1500));
              assert.ok(!(await screenText(tab)).includes('RETURN key'), 'still celebrating');
              await tab.close();
              again = await openGame(context, url);
            }
            await waitForText(again, 'Type the Esc key to begin');
            await startPuzzle(again, false);
            const kept = await recordsOnScreen(again);
            assert.equal(kept.moves, steps.length, leave + ': the moves record');
            assert.notEqual(kept.time, '59:59', leave + ': the time record');
            await context.close();
          }
        } finally {
          if (other !== browser) await other.close();
        }
      });
    }

    await step('two tabs at a plain-http address not of this computer: a worse record written in between stands not', async () => {
      // No secure page there: no Web Locks, no offline copy.
      const plain = await launchChromium(puppeteer, ['--host-resolver-rules=MAP zorvana.test 127.0.0.1']);
      try {
        const plainUrl = 'http://zorvana.test:' + server.port + '/index.html';
        // In the second tab, a read of the storage reaches the game seconds late,
        // once `slowReads` is set: the record it tells may have been beaten meanwhile.
        const second = await openGame(plain, plainUrl, () => {
          const open = IDBDatabase.prototype.transaction;
          IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
            const tx = open.call(this, stores, mode, ...rest);
            if (window.slowReads && mode !== 'readwrite') {
              Object.defineProperty(tx, 'oncomplete', {
                set(handler) {
                  tx.addEventListener('complete', (event) => setTimeout(() => handler.call(tx, event), 6000));
                },
              });
            }
            return tx;
          };
        });
        const first = await openGame(plain, plainUrl);
        assert.deepEqual(await first.evaluate(() => [window.isSecureContext, 'locks' in navigator]), [false, false]);
        await startQuietly([second, first]);
        const best = await solutionOnScreen(first, seriesText);
        // The second wins first, with more moves than the first will, and stores them
        // from a read that comes late, after the first's better record.
        await second.bringToFront();
        const shortest = await solutionOnScreen(second, seriesText);
        const pairs = Math.max(0, Math.ceil((best.length + 1 - shortest.length) / 2));
        await slide(second, withDetours(await readBoard(second), shortest, pairs));
        await waitForText(second, 'RETURN key to PLAY AGAIN');
        await second.evaluate(() => { window.slowReads = true; });
        await second.keyboard.press('Enter');
        await first.bringToFront();
        await slide(first, best);
        await winAndPlayOn(first);
        await second.evaluate(() => { window.slowReads = false; });
        await second.bringToFront();
        await waitForText(second, 'to start');
        const third = await openGame(plain, plainUrl);
        await startPuzzle(third, false);
        assert.equal((await recordsOnScreen(third)).moves, best.length);
      } finally {
        await plain.close();
      }
    });

    for (const [name, launch] of [['Chromium', () => browser], ['Firefox', () => launchFirefox(puppeteer)]]) {
      await step(name + ': a rebuilt site takes over whole at the navigation after it is found, each reload whole at every offset; a server answering 404 leaves the copy kept', async () => {
        const [builds, rebuilt] = [siteBuilds(siteDir, files), path.join(files, 'site-B')];
        const engine = await launch();
        const context = await engine.createBrowserContext();
        try {
          const tab = await openGame(context, url, noteWasmBuild);
          await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
          await newestKept(tab, builds.A);
          const reloaded = async (shown = tab) => {
            await shown.reload();
            await waitForText(shown, 'Type the Esc key to begin');
            return buildOf(shown);
          };
          assert.deepEqual(await reloaded(), wholly('A'), 'the page from its kept copy');
          // Each round serves the other build: the reload that finds it is the old one,
          // whole; a reload at an offset after it is one build or the other, whole; once
          // the new build is kept, the next navigation is the new one.
          let shownBuild = 'A';
          const offsets_ms = [0, 50, 150, 300, 500, 750, 1000, 1250, 1500, 1750, 2000, 2300, 2600, 3000];
          for (const offset_ms of offsets_ms) {
            const next = shownBuild === 'A' ? 'B' : 'A';
            server.serve(next === 'B' ? rebuilt : siteDir);
            assert.deepEqual(await reloaded(), wholly(shownBuild), 'the load that finds build ' + next + ' is ' + shownBuild);
            await pause(offset_ms);
            const atOffset = await reloaded();
            assert.ok([wholly('A'), wholly('B')].some((whole) => JSON.stringify(whole) === JSON.stringify(atOffset)),
                      offset_ms + ' ms after build ' + next + ' was found, a mixture: ' + JSON.stringify(atOffset));
            await newestKept(tab, builds[next]);
            assert.deepEqual(await reloaded(), wholly(next), 'the navigation after build ' + next + ' is kept');
            shownBuild = next;
          }
          // A tab left open on the old build goes on with it while another loads the new.
          server.serve(shownBuild === 'A' ? rebuilt : siteDir);
          const other = await openGame(context, url, noteWasmBuild);
          const next = shownBuild === 'A' ? 'B' : 'A';
          await newestKept(tab, builds[next]);
          assert.deepEqual(await reloaded(other), wholly(next), 'a new tab takes the new build');
          assert.deepEqual(await tab.evaluate(async () => (await fetch('page.js')).text().then((t) => t.includes("siteBuild = 'B'") ? 'B' : 'A')),
                           shownBuild, 'the tab left open is answered from its own build');
          server.failWith(404);
          for (const shown of [tab, other]) {
            await shown.bringToFront();
            assert.deepEqual(await reloaded(shown), wholly(next), 'the kept copy answers for a server that answers 404');
          }
        } finally {
          server.failWith(null);
          server.serve(siteDir);
          await context.close();
          if (engine !== browser) await engine.close();
        }
      });
    }

    await step('a value in the storage that the page never writes is a damaged file: a record of none until F10, the shipped series made again', async () => {
      const context = await browser.createBrowserContext();
      const tab = await openGame(context, url);
      const folder = (await storedFiles(tab)).map((key) => /^(series\/shipped-[0-9a-f]{16})\/tk5vorn\.rnd$/.exec(key))
        .find(Boolean)[1];
      const shippedPuzzles = await storedFile(tab, folder + '/tk5vorn.rnd');
      assert.ok(shippedPuzzles.length > 0, 'the shipped puzzles are kept');
      const cases = [
        { file: 'tk5vorn.mov', value: null, shows: { moves: /║\s+0║/ } },
        { file: 'tk5vorn.mov', value: 42, shows: { moves: /║\s+0║/ } },
        { file: 'tk5vorn.spd', value: { minutes: 1, seconds: 2 }, shows: { time: /^[^0-9]*$/ } },
        { file: 'tk5vorn.rnd', value: 'no bytes' },
        { file: 'tk5vorn.rnd', value: null },
        { file: 'tk5vorn.rnd', value: { length: 26 } },
      ];
      for (const { file, value, shows } of cases) {
        const what = file + ' holding ' + JSON.stringify(value);
        await storeValue(tab, folder + '/' + file, value);
        await tab.reload();
        await waitForText(tab, 'Type the Esc key to begin');
        await startPuzzle(tab);
        assert.deepEqual(await tab.$eval('#storage-notice', (e) => e.hidden), true, what + ': no notice');
        if (!shows) {
          assert.deepEqual(await storedFile(tab, folder + '/' + file), shippedPuzzles, what + ': the shipped puzzles again');
          continue;
        }
        if (shows.moves) assert.match((await rowOf(tab, 11)).join(''), shows.moves, what);
        if (shows.time) assert.match((await rowOf(tab, 16)).slice(2, 7).join(''), shows.time, what);
        // F10 writes both records over whatever was there.
        await tab.keyboard.press('F10');
        const written = [[0xe7, 0x03, 0x20], Array.from(Buffer.from('59:59'))];
        const deadline = Date.now() + 10000;
        const both = async () => [await storedFile(tab, folder + '/tk5vorn.mov'), await storedFile(tab, folder + '/tk5vorn.spd')];
        while (JSON.stringify(await both()) !== JSON.stringify(written) && Date.now() < deadline) await pause(100);
        assert.deepEqual(await both(), written, what + ': F10 wrote both records');
      }
      await context.close();
    });

    await step('the records a page kept before the shipped series was named by its puzzles are its records still', async () => {
      const context = await browser.createBrowserContext();
      const tab = await openGame(context, url);
      const folder = (await storedFiles(tab)).map((key) => /^(series\/shipped-[0-9a-f]{16})\/tk5vorn\.rnd$/.exec(key))
        .find(Boolean)[1];
      const shippedPuzzles = await storedFile(tab, folder + '/tk5vorn.rnd');
      // As that page left them: puzzles and their records in the one folder.
      const recordsAfterEarlierPage = async (puzzles) => {
        await storeValue(tab, 'series/shipped/tk5vorn.rnd', puzzles);
        await storeValue(tab, 'series/shipped/tk5vorn.mov', [42, 0, 0x20]);
        await storeValue(tab, 'series/shipped/tk5vorn.spd', Array.from(Buffer.from('03:07')));
        for (const file of ['tk5vorn.rnd', 'tk5vorn.mov', 'tk5vorn.spd']) await removeFile(tab, folder + '/' + file);
        await tab.reload();
        await waitForText(tab, 'Type the Esc key to begin');
        await startPuzzle(tab, false);
        return recordsOnScreen(tab);
      };
      assert.deepEqual(await recordsAfterEarlierPage(shippedPuzzles), { moves: 42, time: '03:07' });
      // The records of other puzzles are not the shipped series'.
      const otherPuzzles = Array.from(Buffer.from('VERDE green               '));
      assert.deepEqual(await recordsAfterEarlierPage(otherPuzzles), { moves: 999, time: '59:59' });
      await context.close();
    });

    for (const [name, launch] of [['Chromium', () => browser], ['Firefox', () => launchFirefox(puppeteer)]]) {
      await step(name + ': a rebuilt site with another shipped series gives a returning player that series, with records of its own; the same series keeps its records', async () => {
        if (!otherSeriesSite) throw new Error('no site of another series given (scripts/web-test builds one)');
        const otherSeriesText = fs.readFileSync(otherSeriesTextPath, 'utf8');
        const samePuzzlesSite = path.join(files, 'site-B');
        if (!fs.existsSync(samePuzzlesSite)) siteBuilds(siteDir, files);
        const engine = await launch();
        const context = await engine.createBrowserContext();
        try {
          const tab = await openGame(context, url);
          await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
          await startQuietly([tab]);
          const won = await solutionOnScreen(tab, seriesText);
          await slide(tab, won);
          await winAndPlayOn(tab);
          const records = await recordsOnScreen(tab);
          // Each build in turn, from the navigation after it is found.
          const playing = async (site) => {
            server.serve(site);
            await tab.reload();
            await waitForText(tab, 'Type the Esc key to begin');
            await newestKept(tab, buildNameOf(site));
            await tab.reload();
            await waitForText(tab, 'Type the Esc key to begin');
            await startPuzzle(tab);
            const clue = (await rowOf(tab, 16)).slice(9).join('').trim();
            return { clue, records: await recordsOnScreen(tab) };
          };
          const other = await playing(otherSeriesSite);
          assert.ok(answerFor(other.clue, otherSeriesText), 'a clue of the other series: ' + other.clue);
          assert.deepEqual(other.records, { moves: 999, time: '59:59' }, 'the other series starts with records of its own');
          const back = await playing(samePuzzlesSite);
          assert.ok(answerFor(back.clue, seriesText), 'a clue of the first series: ' + back.clue);
          assert.deepEqual(back.records, records, 'the first series\' records, kept by series');
        } finally {
          server.serve(siteDir);
          await context.close();
          if (engine !== browser) await engine.close();
        }
      });
    }

    await step('the page\'s scripts are modules, and its security policy refuses nothing that the page does, and refuses an inline script', async () => {
      assert.deepEqual(refusedByPolicy, [], 'nothing refused in any tab so far');
      await expectModulesUnrefused(page);
      const ran = await page.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.head.append(script);
        return window.inlineRan === true;
      });
      assert.equal(ran, false, 'an inline script does not run');
      await page.waitForFunction(() => true);
      assert.ok(refusedByPolicy.some((text) => /inline script/i.test(text)), 'the refusal is reported: ' + refusedByPolicy);
      assert.match((await page.evaluate(() => window.ZorvanaPage.policyViolations)).join(), /^script-src/,
                   'and the page heard of it');
      refusedByPolicy.length = 0;
    });

    await step('the page installs as an app: its manifest parsed, its icons found, no installability error', async () => {
      const cdp = await page.createCDPSession();
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, [], 'the manifest parsed without errors');
      const parsed = JSON.parse(manifest.data);
      assert.equal(parsed.name, 'Zorvana Letter Box');
      assert.equal(parsed.display, 'standalone');
      for (const icon of parsed.icons) {
        const size = Number(icon.sizes.split('x')[0]);
        const shown = await page.evaluate(async (src) => {
          const image = new Image();
          image.src = src;
          await image.decode();
          return [image.naturalWidth, image.naturalHeight];
        }, icon.src);
        assert.deepEqual(shown, [size, size], icon.src);
      }
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'installable');
      await cdp.detach();
    });

    await step('once loaded, the page loads again with the server gone', async () => {
      // Kept whole by the offline worker, from the first load on.
      await newestKept(page, buildNameOf(siteDir));
      server.close();
      await page.reload();
      await waitForText(page, 'Type the Esc key to begin');
      // As the installed app opens it: at its start address, the folder.
      await page.goto(new URL('./', url).href);
      await waitForText(page, 'Type the Esc key to begin');
      assert.match(await page.$eval('#about', (e) => e.textContent), /GNU General Public License, version 2 or later/);
      const notice = await page.evaluate(async () => (await fetch(document.querySelector('#about a[href="NOTICE.txt"]').href)).text());
      assert.match(notice, /GNU Unifont/, 'the fonts\' notice, kept too');
    });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(files, { recursive: true, force: true });
  }
  if (failures.length) {
    console.log(failures.length + ' failed');
    process.exit(1);
  }
  console.log('browser test: all passed');
}

run().catch((error) => {
  console.error(error);
  process.exit(1);
});
