// SPDX-License-Identifier: GPL-2.0-or-later
// What the browser tests, the benchmark and the screenshots share: a static file
// server on loopback (with the types a browser wants for the page's files), the
// system's Chromium and Firefox, headless, waits on the page's screen text, marks
// of the document and its keys, and a test's steps.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A server of one folder, which a test may change for another (a rebuilt site) or
// have answer every request with a failure status.
function serveFolder(folder) {
  let root = path.resolve(folder);
  let failure = null;
  const server = http.createServer((request, response) => {
    if (failure) {
      response.writeHead(failure).end();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () =>
      resolve({
        port: server.address().port,
        serve: (other) => {
          root = path.resolve(other);
        },
        failWith: (status) => {
          failure = status;
        },
        close: () => {
          server.close();
          server.closeAllConnections();
        },
      }),
    );
  });
}

function chromiumOnPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// Chromium's sandbox cannot start for root, nor in containers that give no user
// namespaces; there the browser runs without it, on our own pages from loopback.
async function launchChromium(puppeteer, extraArgs = []) {
  const args = ['--headless=new', '--disable-gpu', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
                ...extraArgs];
  const launch = (extra) =>
    puppeteer.launch({ executablePath: chromiumOnPath(), args: [...args, ...extra], headless: true, protocolTimeout: 120000 });
  if (process.getuid && process.getuid() === 0) return launch(['--no-sandbox']);
  try {
    return await launch([]);
  } catch (error) {
    if (!/sandbox/i.test(String(error && error.message))) throw error;
    console.log('note: Chromium\'s sandbox cannot start here; the browser runs without it');
    return launch(['--no-sandbox']);
  }
}

// The oldest Firefox the test drives: puppeteer-core asks it over WebDriver BiDi for
// emulation.setScreenOrientationOverride, which Firefox ESR 140 (Debian 12's main
// archive) does not know; 153 (bookworm-security) does.
const OLDEST_FIREFOX = 153;

// The system's Firefox (Debian's firefox-esr), headless, driven over WebDriver BiDi.
function launchFirefox(puppeteer) {
  const executablePath = execFileSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'], { encoding: 'utf8' }).trim();
  const version = execFileSync(executablePath, ['--version'], { encoding: 'utf8' }).trim();
  const major = Number((/(\d+)\./.exec(version) || [])[1]);
  if (!(major >= OLDEST_FIREFOX)) {
    throw new Error(`${version} is older than this test needs (Firefox ${OLDEST_FIREFOX} or later: older ones do not ` +
                    'know emulation.setScreenOrientationOverride, which puppeteer-core sends); ' +
                    'scripts/install-deps browser brings it up to date (Debian 12 has it in bookworm-security)');
  }
  return puppeteer.launch({ browser: 'firefox', executablePath, headless: true, protocolTimeout: 120000,
                            extraPrefsFirefox: { 'media.autoplay.default': 0 } });
}

// The page's screen text, one line a row (through any page that evaluates).
const screenText = (page) => page.evaluate(() => document.getElementById('screen-text').textContent);

// Generous: a busy two-core machine is slow, and only a fault waits this long.
async function waitForText(page, text, timeout = 60000) {
  await page.waitForFunction((t) => document.getElementById('screen-text').textContent.includes(t), { timeout }, text);
}

// Marks the document, to tell a reload, and notes whether each key's default
// (the browser's own action) was held back. `page` is any that evaluates a function
// in the page: puppeteer's, or a WebDriver session's.
async function markDocument(page) {
  await page.evaluate(() => {
    window.heldBack = {};
    window.addEventListener('keydown', (e) => {
      window.heldBack[e.code] = e.defaultPrevented;
    });
    window.sameDocument = true;
  });
}

// Whether the screen's text copy is laid out as text, not left unrendered: each of its 25 rows has a
// box of its own, and nothing keeps it out of the rendering.
const copyLaidOut = (page) =>
  page.evaluate(() => {
    const copy = document.getElementById('screen-text');
    const range = document.createRange();
    range.selectNodeContents(copy);
    const style = getComputedStyle(copy);
    return (style.contentVisibility || 'visible') === 'visible' && style.display !== 'none' && range.getClientRects().length >= 25;
  });

const sameDocument = (page) => page.evaluate(() => window.sameDocument === true);

// A test's steps, run one after another and timed: a step that fails is told and
// the next one still runs. `failures` names those that failed.
// ZORVANA_WEB_STEPS=PATTERN runs only the steps whose names it matches (the later
// steps of a tab may need the earlier ones).
function stepRunner() {
  const failures = [];
  let passed = 0;
  const only = process.env.ZORVANA_WEB_STEPS ? new RegExp(process.env.ZORVANA_WEB_STEPS) : null;
  const step = async (name, body) => {
    if (only && !only.test(name)) return;
    const started = Date.now();
    try {
      await body();
      console.log('ok   ' + name + ' (' + (Date.now() - started) + ' ms)');
      ++passed;
    } catch (error) {
      console.log('FAIL ' + name + ': ' + (error.stack || error));
      failures.push(name);
    }
  };
  step.failures = failures;
  step.summary = () => passed + ' passed, ' + failures.length + ' failed';
  return step;
}

// What the page is told of the game, read from the site's game_facts.js: the
// picture's size and the palette it is drawn in.
function gameFacts(site) {
  const text = fs.readFileSync(path.join(site, 'game_facts.js'), 'utf8');
  const number = (name) => Number(new RegExp('export const ' + name + ' = (\\d+);').exec(text)[1]);
  const palette = /export const PALETTE = Object\.freeze\(\[([^\]]*)\]\);/.exec(text)[1].match(/#[0-9a-f]{6}/g);
  return { width: number('SCREEN_WIDTH_PX'), height: number('SCREEN_HEIGHT_PX'), palette };
}

// That the page's scripts are modules, and that its security policy has refused
// nothing since they ran (`page` is any that evaluates: puppeteer's, or a WebDriver
// session's).
async function expectModulesUnrefused(page) {
  const { classic, modules, refused } = await page.evaluate(() => ({
    classic: Array.from(document.scripts).filter((script) => script.type !== 'module').map((script) => script.src),
    modules: Array.from(document.scripts).filter((script) => script.type === 'module').length,
    refused: window.ZorvanaPage.policyViolations,
  }));
  if (classic.length || modules !== 1) throw new Error('scripts not loaded as one module: ' + JSON.stringify(classic));
  if (refused.length) throw new Error('refused by the page\'s policy: ' + refused.join('; '));
}

module.exports = {
  expectModulesUnrefused, gameFacts, serveFolder, launchChromium, launchFirefox, screenText, waitForText, stepRunner,
  markDocument, sameDocument, copyLaidOut,
};
