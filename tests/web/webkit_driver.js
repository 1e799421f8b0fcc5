// SPDX-License-Identifier: GPL-2.0-or-later
// WebKit (the engine of Safari and of every browser on an iPad) driven through
// Debian's WebKitWebDriver and its MiniBrowser, on a virtual X display of its own,
// with plain W3C WebDriver over HTTP: a session, its page's scripts and keys.
'use strict';

const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser the driver automates, from the package that ships it (its folder
// holds the library's version, so it is not guessed).
function miniBrowserPath() {
  const files = execFileSync('sh', ['-c', 'dpkg -L libwebkit2gtk-4.1-0 libwebkit2gtk-4.0-37 2>/dev/null || true'],
                             { encoding: 'utf8' });
  const found = files.split('\n').find((file) => /\/webkit2gtk-4\.[01]\/MiniBrowser$/.test(file));
  if (!found) throw new Error('no MiniBrowser in the WebKitGTK packages');
  return found;
}

// Whether this machine has what the WebKit run needs, or the reason it has not.
function webKitMissing() {
  try {
    execFileSync('sh', ['-c', 'command -v WebKitWebDriver && command -v Xvfb'], { stdio: 'ignore' });
  } catch {
    return 'WebKitWebDriver or Xvfb is not installed (Debian: webkit2gtk-driver, xvfb)';
  }
  try {
    miniBrowserPath();
  } catch (error) {
    return error.message;
  }
  return null;
}

// An X server on the first free display number, which it tells through a pipe.
function startXvfb(width, height) {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', width + 'x' + height + 'x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let told = '';
    server.stdio[3].on('data', (data) => {
      told += data;
      if (told.includes('\n')) resolve({ display: ':' + told.trim(), close: () => server.kill() });
    });
    server.on('exit', () => reject(new Error('Xvfb did not start')));
  });
}

// A port that was free a moment ago; the driver takes no port 0, so a driver that
// loses it to someone else in between is started again on another.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Polls `probe` (async) until it gives something true, and gives that. Generous: a
// busy two-core machine is slow, and only a fault waits this long.
async function until(what, probe, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await pause(30);
  }
}

class WebDriverError extends Error {}

const COMMAND_TIMEOUT_MS = 150000;

// One command of the protocol; the value of the answer, or its error thrown.
async function command(base, method, route, body) {
  const response = await fetch(base + route, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    // A browser that hangs fails the step rather than the whole run's time.
    signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS),
  });
  const answer = await response.json();
  if (!response.ok) {
    const { error, message } = answer.value || {};
    throw new WebDriverError(method + ' ' + route + ': ' + error + ': ' + message);
  }
  return answer.value;
}

async function startDriver(environment) {
  for (let attempt = 0; ; ++attempt) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', ['--port=' + port], { env: environment, stdio: 'ignore' });
    let exited = false;
    driver.on('exit', () => { exited = true; });
    const base = 'http://127.0.0.1:' + port;
    for (let wait = 0; wait < 200 && !exited; ++wait) {
      try {
        if ((await command(base, 'GET', '/status')).ready) return { driver, base };
      } catch {
        await pause(50);
      }
    }
    driver.kill();
    if (attempt === 2) throw new Error('WebKitWebDriver did not answer on port ' + port);
  }
}

// The keys of the protocol's keyboard, by the names that KeyboardEvent.key gives.
const KEYS = {
  Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  F1: '\uE031', F2: '\uE032', F4: '\uE034', F5: '\uE035', F6: '\uE036', F7: '\uE037', F9: '\uE039', F10: '\uE03A',
};

class Session {
  constructor(base, id) {
    this.route = (tail) => '/session/' + id + tail;
    this.send = (method, tail, body) => command(base, method, this.route(tail), body);
  }

  goto(url) { return this.send('POST', '/url', { url }); }

  reload() { return this.send('POST', '/refresh', {}); }

  setWindowSize(width, height) { return this.send('POST', '/window/rect', { width, height }); }

  // Runs `fn` in the page with `args` (as JSON) and gives back what it returns;
  // a promise it returns is awaited.
  evaluate(fn, ...args) {
    return this.send('POST', '/execute/async', {
      script: 'const done = arguments[arguments.length - 1];' +
              'Promise.resolve((' + fn + ').apply(null, Array.from(arguments).slice(0, -1)))' +
              '.then(done, (e) => done({ pageError: String(e && e.stack || e) }));',
      args,
    }).then((value) => {
      if (value && value.pageError) throw new Error('in the page: ' + value.pageError);
      return value;
    });
  }

  // Polls `fn` in the page until it returns something true.
  waitFor(fn, args = [], what = String(fn)) {
    return until(what, () => this.evaluate(fn, ...args));
  }

  // A key pressed and let go, as one typed on the keyboard: to the focused element.
  press(name) {
    const value = KEYS[name] || name;
    return this.send('POST', '/actions', {
      actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }],
    });
  }

  // A press of the mouse's button at (x, y) of the viewport, in CSS pixels: WebKitGTK
  // gives a touch pointer's press to the page as the mouse's anyway.
  async clickAt(x, y) {
    await this.send('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                  { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
      }],
    });
  }

  async element(selector) {
    const found = await this.send('POST', '/element', { using: 'css selector', value: selector });
    return Object.values(found)[0];
  }

  // The file at `file` chosen in the file input `selector`, as a player picks it.
  async chooseFile(selector, file) {
    const id = await this.element(selector);
    return this.send('POST', '/element/' + id + '/value', { text: file });
  }

  async click(selector) {
    const id = await this.element(selector);
    return this.send('POST', '/element/' + id + '/click', {});
  }
}

// A WebKit session of its own: a display, a driver and a browser with folders of
// their own; `close` ends all three and removes the folders.
async function launchWebKit(width, height) {
  const display = await startXvfb(width, height);
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'webkit-home-'));
  const environment = {
    ...process.env, DISPLAY: display.display, HOME: home,
    XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CONFIG_HOME: path.join(home, 'config'),
  };
  delete environment.WAYLAND_DISPLAY;
  let driver = null;
  // Once, whichever comes first: the test's own close, or its process ending.
  const close = () => {
    process.off('exit', close);
    if (driver) driver.kill();
    display.close();
    fs.rmSync(home, { recursive: true, force: true });
  };
  process.on('exit', close);
  try {
    const started = await startDriver(environment);
    driver = started.driver;
    const { sessionId } = await command(started.base, 'POST', '/session', {
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: miniBrowserPath(), args: ['--automation'] },
          timeouts: { script: 120000 },
        },
      },
    });
    const session = new Session(started.base, sessionId);
    await session.setWindowSize(width, height);
    session.close = async () => {
      await command(started.base, 'DELETE', '/session/' + sessionId).catch(() => {});
      close();
    };
    return session;
  } catch (error) {
    close();
    throw error;
  }
}

module.exports = { launchWebKit, webKitMissing, until };
