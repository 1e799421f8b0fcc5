// SPDX-License-Identifier: GPL-2.0-or-later
// The game's files in the browser's storage: one IndexedDB object store of whole
// files by key. Every call is one transaction and answers a number (below 0:
// failed) or, for a read, the bytes. The page (page.js) hands it to the game.
export default (function () {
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

  // The file's bytes with data written over them at offset (zeros up to it, where
  // the file was shorter).
  function spliced(held, offset, data) {
    const next = new Uint8Array(Math.max(held.length, offset + data.length));
    next.set(held);
    next.set(data, offset);
    return next;
  }

  // The page stores every file as a Uint8Array. Anything else found under a key
  // (null, a number, an object: written by another script, or by a browser's
  // fault) holds no bytes the game could read: the file is there, and empty, as a
  // damaged record file reads as no record until F10 writes one.
  const bytesIn = (value) => (value instanceof Uint8Array ? value : new Uint8Array(0));

  // then(bytes) with the file's bytes, or undefined when there is no file.
  function withFile(files, key, then) {
    const request = files.get(key);
    request.onsuccess = () => then(request.result === undefined ? undefined : bytesIn(request.result));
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
        files.put(spliced(bytes || new Uint8Array(0), offset, data), key);
        answer(data.length);
      }),
    );

  // The read, the check and the write of one record in one transaction: IndexedDB
  // runs the readwrite transactions of a store one at a time, across all the tabs,
  // so no other tab's write can come between (Web Locks, given to secure pages
  // only, are not needed for it). Answers 1 when written, 0 when the file no longer
  // holds what the game read.
  storage.writeIfHolds = (key, offset, data, expected) =>
    transaction('readwrite', (files, answer) =>
      withFile(files, key, (bytes) => {
        const held = bytes || new Uint8Array(0);
        const now = held.subarray(Math.min(offset, held.length), Math.min(offset + data.length, held.length));
        if (now.length !== expected.length || now.some((byte, i) => byte !== expected[i])) {
          answer(0);
          return;
        }
        files.put(spliced(held, offset, data), key);
        answer(1);
      }),
    );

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

  // The file under key made to hold exactly these bytes, whatever it held.
  storage.replace = (key, data) =>
    transaction('readwrite', (files, answer) => {
      files.put(data, key);
      answer(data.length);
    });

  return storage;
})();
