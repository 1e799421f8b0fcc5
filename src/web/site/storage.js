// The game's files in the browser's storage: one IndexedDB object store of whole
// files by key. Every call is one transaction and answers a number (below 0:
// failed) or, for a read, the bytes. The page (page.js) hands it to the game.
'use strict';

window.ZorvanaStorage = (function () {
  const UNAVAILABLE = -2;
  const FAILED = -1;
  let db = null;
  let opening = null;
  const storage = { onRefused: () => {} };

  storage.open = () => {
    if (opening) return opening;
    opening = new Promise((resolve) => {
      let request;
      try {
        request = window.indexedDB.open('zorvana-letter-box', 1);
      } catch (e) {
        resolve(false);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => {
        db = request.result;
        resolve(true);
      };
      request.onerror = () => resolve(false);
      request.onblocked = () => resolve(false);
    });
    return opening;
  };

  // Runs work(store) in one transaction; answers its result once the transaction
  // has committed, or FAILED.
  function transaction(mode, work) {
    if (!db) return Promise.resolve(UNAVAILABLE);
    return new Promise((resolve) => {
      let result = FAILED;
      let tx;
      try {
        tx = db.transaction('files', mode);
        work(tx.objectStore('files'), (value) => {
          result = value;
        }, () => tx.abort());
      } catch (e) {
        resolve(FAILED);
        return;
      }
      tx.oncomplete = () => resolve(result);
      tx.onabort = () => resolve(FAILED);
      tx.onerror = () => resolve(FAILED);
    }).then((result) => {
      if (mode === 'readwrite' && result === FAILED) {
        storage.onRefused('Your records will not be kept: the browser refused to store them (its storage may be full).');
      }
      return result;
    });
  }

  function withFile(files, key, then) {
    const request = files.get(key);
    request.onsuccess = () => then(request.result);
  }

  storage.length = (key) =>
    transaction('readwrite', (files, answer) =>
      withFile(files, key, (bytes) => {
        if (bytes === undefined) files.put(new Uint8Array(0), key);
        answer(bytes === undefined ? 0 : bytes.length);
      }),
    );

  storage.read = (key, offset, capacity) =>
    transaction('readonly', (files, answer) =>
      withFile(files, key, (bytes) => {
        const held = bytes || new Uint8Array(0);
        answer(held.slice(Math.min(offset, held.length), Math.min(offset + capacity, held.length)));
      }),
    );

  storage.write = (key, offset, data) =>
    transaction('readwrite', (files, answer) =>
      withFile(files, key, (bytes) => {
        const held = bytes || new Uint8Array(0);
        const next = new Uint8Array(Math.max(held.length, offset + data.length));
        next.set(held);
        next.set(data, offset);
        files.put(next, key);
        answer(data.length);
      }),
    );

  // Web Locks, where the browser has them (it gives them to secure pages only,
  // such as those from https or from this computer); else each write stands alone.
  const releases = new Map();
  storage.lock = (key) => {
    if (!navigator.locks) return Promise.resolve(0);
    return new Promise((granted) => {
      navigator.locks
        .request('zorvana-letter-box/' + key, { mode: 'exclusive' }, () => {
          granted(0);
          return new Promise((release) => releases.set(key, release));
        })
        .catch(() => granted(FAILED));
    });
  };

  storage.unlock = (key) => {
    const release = releases.get(key);
    releases.delete(key);
    if (release) release();
  };

  storage.create = (key, data) =>
    transaction('readwrite', (files, answer) =>
      withFile(files, key, (bytes) => {
        if (bytes !== undefined) {
          answer(0);
          return;
        }
        files.put(data, key);
        answer(1);
      }),
    );

  return storage;
})();
