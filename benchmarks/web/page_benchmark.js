// SPDX-License-Identifier: GPL-2.0-or-later
// What the web page costs, in the system's Chromium from a loopback server: the
// load to the title screen, the site's size gzipped, the tab's CPU over 10 s of
// play with the clock running (beside a blank page's), and key to canvas update.
//
// usage: node page_benchmark.js SITE_DIR   (from tests/web, where puppeteer-core is)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));
const { serveFolder, launchChromium, waitForText } = require('../../tests/web/browser_support');
const { measure, LIMIT_PAGE, BLINK_LIMIT_PAGE } = require('./whole_browser');

const siteDir = process.argv[2];
const LOADS = 5;
const IDLE_MS = 10000;
const KEYS = 30;
const WHOLE_MS = 30000; // two flashes of the frame in play

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The whole browser showing the game beside two Chromiums of their own in the same
// seconds: one showing the limit page, one the limit page with a blinking cell.
async function besideTheLimits(browser, limitBrowsers, page, what) {
  const stop = measure([browser, ...limitBrowsers].map((b) => b.process().pid));
  const framesBefore = await page.evaluate(() => window.ZorvanaPage.framesShown);
  const started = Date.now();
  await sleep(WHOLE_MS);
  const framesAfter = await page.evaluate(() => window.ZorvanaPage.framesShown);
  const [game, limit, blink] = stop();
  const figures = (m) => (m.cpuShare * 100).toFixed(2) + ' %, ' + m.wakesPerSecond.toFixed(0) + ' wake-ups/s';
  console.log(what + ', whole browser: ' + figures(game) + ', ' +
              ((framesAfter - framesBefore) / ((Date.now() - started) / 1000)).toFixed(1) + ' canvas updates/s');
  console.log('  the limit page the same seconds: ' + figures(limit) + '; ratio ' +
              (game.cpuShare / limit.cpuShare).toFixed(2));
  console.log('  the limit page with a cell blinking as the cursor: ' + figures(blink) + '; ratio ' +
              (game.cpuShare / blink.cpuShare).toFixed(2));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function siteSize() {
  let raw = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(siteDir)) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzipped };
}

// Seconds of main-thread work per second of wall clock over IDLE_MS.
async function cpuShare(page) {
  const before = await page.metrics();
  await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
  const after = await page.metrics();
  return (after.TaskDuration - before.TaskDuration) / (IDLE_MS / 1000);
}

async function run() {
  const server = await serveFolder(siteDir);
  const url = 'http://127.0.0.1:' + server.port + '/index.html';
  const browser = await launchChromium(puppeteer);
  try {
    const loads = [];
    for (let i = 0; i < LOADS; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const started = Date.now();
      await page.goto(url);
      await waitForText(page, 'Type the Esc key to begin');
      loads.push(Date.now() - started);
      await context.close();
    }

    const limitBrowsers = [];
    for (const content of [LIMIT_PAGE, BLINK_LIMIT_PAGE]) {
      const limitBrowser = await launchChromium(puppeteer);
      await (await limitBrowser.newPage()).setContent(content);
      limitBrowsers.push(limitBrowser);
    }

    const page = await browser.newPage();
    await page.goto(url);
    await waitForText(page, 'Type the Esc key to begin');
    await sleep(1000);
    await besideTheLimits(browser, limitBrowsers, page, 'title screen, the cursor blinking');
    await page.keyboard.press('Escape');
    await waitForText(page, 'to start');
    await page.keyboard.press('F7');
    await page.waitForFunction(() => !document.getElementById('screen-text').textContent.includes('to start'));
    const playing = await cpuShare(page);
    await besideTheLimits(browser, limitBrowsers, page, 'play, the clock and the frame flash');
    const resumes = await page.evaluate(() => window.ZorvanaPage.resumeDelays_ms);
    if (resumes.length) {
      console.log('sound resumed ' + resumes.length + ' times for a tone; the tone waited ' + median(resumes).toFixed(1) +
                  ' ms median, ' + Math.max(...resumes).toFixed(1) + ' ms at worst');
    }
    for (const limitBrowser of limitBrowsers) await limitBrowser.close();

    // Key to canvas: F4 switches the frame's flash, which redraws its indicator. Its
    // tone lasts 3 ticks and a tone waits for the one before: the keys come apart.
    const delays = [];
    for (let i = 0; i < KEYS; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 250));
      await page.evaluate(() => {
        window.keyAt_ms = null;
        window.addEventListener('keydown', (e) => { window.keyAt_ms = e.timeStamp; }, { once: true });
        window.framesBefore = window.ZorvanaPage.framesShown;
      });
      await page.keyboard.press('F4');
      await page.waitForFunction(() => window.ZorvanaPage.framesShown > window.framesBefore && window.keyAt_ms !== null);
      delays.push(await page.evaluate(() => window.ZorvanaPage.lastImageAt_ms - window.keyAt_ms));
    }

    const blank = await browser.newPage();
    await blank.goto('about:blank');
    const blankShare = await cpuShare(blank);

    const size = siteSize();
    console.log('load to title screen: ' + median(loads) + ' ms median of ' + LOADS + ' (' + loads.join(', ') + ')');
    console.log('site: ' + size.raw + ' bytes, ' + size.gzipped + ' gzipped');
    console.log('CPU in play, clock running: ' + (playing * 100).toFixed(3) + ' % of a core over ' + IDLE_MS / 1000 + ' s');
    console.log('CPU of a blank page: ' + (blankShare * 100).toFixed(3) + ' % of a core');
    console.log('key to canvas: ' + median(delays).toFixed(2) + ' ms median, ' + Math.max(...delays).toFixed(2) +
                ' ms at worst, of ' + KEYS);
  } finally {
    await browser.close();
    server.close();
  }
}

run().catch((error) => {
  console.error(error);
  process.exit(1);
});
