// What the browser test, the benchmark and the screenshots share: a static file
// server on loopback (with the types a browser wants for the page's files), the
// system's Chromium and Firefox, headless, and waits on the page's screen text.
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

// The system's Firefox (Debian's firefox-esr), headless, driven over WebDriver BiDi.
function launchFirefox(puppeteer) {
  const executablePath = execFileSync('sh', ['-c', 'command -v firefox-esr || command -v firefox'], { encoding: 'utf8' }).trim();
  return puppeteer.launch({ browser: 'firefox', executablePath, headless: true, protocolTimeout: 120000,
                            extraPrefsFirefox: { 'media.autoplay.default': 0 } });
}

const screenText = (page) => page.$eval('#screen-text', (e) => e.textContent);

// Generous: a busy two-core machine is slow, and only a fault waits this long.
async function waitForText(page, text, timeout = 60000) {
  await page.waitForFunction((t) => document.getElementById('screen-text').textContent.includes(t), { timeout }, text);
}

module.exports = { serveFolder, launchChromium, launchFirefox, screenText, waitForText };
