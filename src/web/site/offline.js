// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps a copy of the page's files, so that the page loads again with no network.
// Each build of the site is kept whole under a name of its own (a hash of its
// files, filled in when the site is built), and each page is answered from one
// build, from its navigation to its last file: the build newest at its navigation.
// A new build, found when a page loads, is fetched whole beside the copies in use
// and serves the navigations after; a page already loaded goes on with its own.
// The files are answered from a copy first, so no failed or missing answer of the
// server can break the page once it has been kept.
//
// Which build serves which page is written in the cache storage, not held by the
// worker: whichever build's worker is running answers every page by it, so the
// worker itself never needs to take over from another (no skipWaiting, no claim).
'use strict';

const VERSION = '@SITE_VERSION@';
const FILES = '@SITE_FILES@'.split(' ');
const PREFIX = 'zorvana-letter-box-';
const COPY = PREFIX + VERSION;
// The book of builds: under "newest", the newest build kept whole; under
// "page/<client id>", the build of each page and when it was loaded; under
// "keeping/<build>", a build being fetched, and since when.
const BOOK = 'zorvana-pages';
const NEWEST = 'newest';
// A page's entry outlives it this long: a navigation's page may not be counted
// among the open ones for a moment after its first answer.
const PAGE_GRACE_MS = 30 * 1000;
// A build is fetched in seconds; one that has not been kept by then never will be.
const KEEPING_GRACE_MS = 5 * 60 * 1000;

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

const bookKey = (name) => new Request('/' + BOOK + '/' + name);

async function readBook(name) {
  const answer = await (await caches.open(BOOK)).match(bookKey(name));
  return answer ? answer.json() : null;
}

async function writeBook(name, value) {
  await (await caches.open(BOOK)).put(bookKey(name), new Response(JSON.stringify(value)));
}

async function keepThisBuild() {
  // While its copy fills, no other worker takes it for one that no page uses.
  await writeBook('keeping/' + VERSION, { build: VERSION, since_ms: Date.now() });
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
  // Only now, whole, does it serve the next navigation.
  await writeBook(NEWEST, VERSION);
  await (await caches.open(BOOK)).delete(bookKey('keeping/' + VERSION));
}

// The copy a navigation is answered from: the newest build kept whole.
async function buildForNavigation() {
  const newest = await readBook(NEWEST);
  if (newest && (await caches.has(PREFIX + newest))) return newest;
  return (await caches.has(COPY)) ? VERSION : null;
}

// The copies that no open page was loaded from, that no navigation will use and
// that are not being fetched go, with the entries of pages that are closed.
async function forgetUnused() {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' })).map((c) => c.id));
  const book = await caches.open(BOOK);
  const inUse = new Set([await readBook(NEWEST)]);
  for (const key of await book.keys()) {
    const [kind, id] = new URL(key.url).pathname.slice(BOOK.length + 2).split('/');
    if (kind !== 'page' && kind !== 'keeping') continue;
    const entry = await (await book.match(key)).json();
    const age_ms = Date.now() - entry.since_ms;
    const kept = kind === 'page' ? open.has(id) || age_ms < PAGE_GRACE_MS : age_ms < KEEPING_GRACE_MS;
    if (kept) inUse.add(entry.build);
    else await book.delete(key);
  }
  // Copies of the page from before builds had names go too.
  const copies = (await caches.keys()).filter((name) => name.startsWith(PREFIX.slice(0, -1)));
  await Promise.all(copies.filter((name) => !inUse.has(name.slice(PREFIX.length))).map((name) => caches.delete(name)));
}

async function answerFrom(build, request) {
  const kept = build && (await (await caches.open(PREFIX + build)).match(request, { ignoreSearch: true }));
  return kept || fetch(request);
}

async function answerNavigation(event) {
  const build = await buildForNavigation();
  if (build && event.resultingClientId) {
    await writeBook('page/' + event.resultingClientId, { build, since_ms: Date.now() });
  }
  event.waitUntil(forgetUnused());
  return answerFrom(build, event.request);
}

// A file a page asks for comes from the build of its navigation (where a browser
// names no page, from the newest build).
async function answerFile(event) {
  const entry = event.clientId ? await readBook('page/' + event.clientId) : null;
  return answerFrom(entry ? entry.build : await buildForNavigation(), event.request);
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepThisBuild());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(forgetUnused());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? answerNavigation(event) : answerFile(event));
});
