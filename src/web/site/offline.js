// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps a copy of the page's files, so that the page loads again with no network.
// Each build of the site is kept whole under a name of its own (a hash of its
// files, filled in when the site is built): the page and its scripts come from one
// build, never a mixture. A new build, found when the page next loads, is fetched
// whole beside the copy in use and takes over at the load after; the files are
// answered from the copy first, so no failed or missing answer of the server can
// break the page once it has been kept.
'use strict';

const VERSION = '@SITE_VERSION@';
const FILES = '@SITE_FILES@'.split(' ');
const PREFIX = 'zorvana-letter-box-';
const COPY = PREFIX + VERSION;

async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The build's name, as the build computes it from the files.
async function versionOf(bodies) {
  let lines = '';
  for (const [i, body] of bodies.entries()) lines += (await sha256Hex(body)) + '  ' + FILES[i] + '\n';
  return (await sha256Hex(new TextEncoder().encode(lines))).slice(0, 16);
}

async function keepThisBuild() {
  // From the server itself, past the browser's HTTP cache, which may hold files of
  // another build.
  const responses = await Promise.all(
    FILES.map(async (name) => {
      const response = await fetch(name, { cache: 'no-store' });
      if (!response.ok) throw new Error(name + ': ' + response.status);
      return response;
    }),
  );
  const bodies = await Promise.all(responses.map((response) => response.clone().arrayBuffer()));
  // A site rebuilt while its files were fetched is not kept; the next load tries again.
  if ((await versionOf(bodies)) !== VERSION) throw new Error('the files are not of build ' + VERSION);
  const copy = await caches.open(COPY);
  const page = FILES.indexOf('index.html');
  // The page is also the folder's own address.
  await copy.put('./', new Response(bodies[page], { headers: responses[page].headers }));
  await Promise.all(FILES.map((name, i) => copy.put(name, responses[i])));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepThisBuild().then(() => self.skipWaiting()));
});

// The copies of earlier builds (and of the page before builds had names) go once
// this one is in use.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => names.filter((name) => name.startsWith(PREFIX.slice(0, -1)) && name !== COPY))
      .then((old) => Promise.all(old.map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(COPY)
      .then((copy) => copy.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});
