// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots of the web page for the README: the title screen, the play screen,
// and the play screen with its on-screen keys and arrow pad at a phone's width.
//
// usage: node screenshots.js SITE_DIR OUT_DIR
'use strict';

const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serveFolder, launchChromium, waitForText } = require('./browser_support');

const [siteDir, outDir] = process.argv.slice(2);

async function run() {
  const server = await serveFolder(siteDir);
  const url = 'http://127.0.0.1:' + server.port + '/index.html';
  const browser = await launchChromium(puppeteer);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1340, height: 1000 });
    await page.goto(url);
    await waitForText(page, 'Type the Esc key to begin');
    await (await page.$('#screen')).screenshot({ path: path.join(outDir, 'web-title.png') });
    await page.keyboard.press('Escape');
    await waitForText(page, 'to start');
    await page.keyboard.press('F7');
    await waitForText(page, '00:01');
    await page.screenshot({ path: path.join(outDir, 'web-play.png') });

    const phone = await browser.newPage();
    await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await phone.goto(url);
    await waitForText(phone, 'Type the Esc key to begin');
    // The play screen, reached by touch, with the arrow pad under the keys.
    await phone.tap('#keys button[data-code="Escape"]');
    await waitForText(phone, 'to start');
    await phone.tap('#keys button[data-code="F7"]');
    await waitForText(phone, '00:01');
    await phone.screenshot({ path: path.join(outDir, 'web-phone.png') });
  } finally {
    await browser.close();
    server.close();
  }
}

run().catch((error) => {
  console.error(error);
  process.exit(1);
});
