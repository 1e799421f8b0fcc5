// Keeps a copy of the page's files, so that the page loads again with no network.
// Each file is asked of the server first; the copy answers only when the server
// cannot, so a new version of the page is never held back by an old copy.
'use strict';

const COPY = 'zorvana-letter-box';
const FILES = ['./', 'index.html', 'storage.js', 'page.js', 'page.css', 'tk5vorn.js', 'tk5vorn.wasm'];

self.addEventListener('install', (event) => {
  // From the browser's own cache where it can: the files have just been loaded.
  event.waitUntil(caches.open(COPY).then((copy) => copy.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const kept = response.clone();
          caches.open(COPY).then((copy) => copy.put(request, kept));
        }
        return response;
      })
      .catch(() => caches.match(request).then((kept) => kept || Response.error())),
  );
});
