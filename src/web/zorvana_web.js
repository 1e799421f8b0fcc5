// SPDX-License-Identifier: GPL-2.0-or-later
// The game's calls into its page (see browser_calls.h). The work is done by the
// page's modules (site/), joined by page.js into the one object it starts the game
// with (Module.zorvanaPage); these wrappers move numbers, strings and bytes across
// and suspend the game, through Asyncify, while the browser works.
mergeInto(LibraryManager.library, {
  zv_time_of_day_s: function () {
    var now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
  },

  zv_wall_clock_s: function () {
    return Date.now() / 1000;
  },

  zv_wait: function (timeout_ms, wakeOnEvent) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].wait(timeout_ms, wakeOnEvent !== 0).then(function () { wakeUp(); });
    });
  },

  // The event taken last, whose fields the game reads.
  zv_take_event: function () {
    Module['zorvanaEvent'] = Module['zorvanaPage'].nextEvent();
    return Module['zorvanaEvent'] === null ? 0 : 1;
  },

  zv_event_text: function (field, out, capacity) {
    var event = Module['zorvanaEvent'];
    var value = event ? event[UTF8ToString(field)] : undefined;
    if (typeof value !== 'string') return -1;
    var length = lengthBytesUTF8(value);
    if (length + 1 > capacity) return -1;
    stringToUTF8(value, out, capacity);
    return length;
  },

  zv_event_number: function (field) {
    var event = Module['zorvanaEvent'];
    var value = event ? event[UTF8ToString(field)] : undefined;
    return typeof value === 'number' ? value : NaN;
  },

  zv_event_flag: function (field) {
    var event = Module['zorvanaEvent'];
    return event && event[UTF8ToString(field)] === true ? 1 : 0;
  },

  zv_series_file_length: function () {
    return Module['zorvanaPage'].seriesFile ? Module['zorvanaPage'].seriesFile.length : 0;
  },

  zv_series_file_copy: function (out) {
    if (Module['zorvanaPage'].seriesFile) HEAPU8.set(Module['zorvanaPage'].seriesFile, out);
    Module['zorvanaPage'].seriesFile = null;
  },

  zv_show_image: function (rgba, width, height, x, y, areaWidth, areaHeight) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module['zorvanaPage'].showImage(pixels, width, height, { x: x, y: y, width: areaWidth, height: areaHeight });
  },

  zv_in_order: function () {
    return Module['zorvanaPage'].lesson.inOrder() ? 1 : 0;
  },

  zv_puzzle_solved: function (answer, clue) {
    Module['zorvanaPage'].lesson.solved(UTF8ToString(answer), UTF8ToString(clue));
  },

  zv_progress_read: function (key, out, capacity) {
    var text = Module['zorvanaPage'].lesson.progress(UTF8ToString(key));
    var length = lengthBytesUTF8(text);
    if (length + 1 > capacity) return -1;
    stringToUTF8(text, out, capacity);
    return length;
  },

  zv_progress_write: function (key, text) {
    Module['zorvanaPage'].lesson.keepProgress(UTF8ToString(key), UTF8ToString(text));
  },

  zv_show_text: function (utf8) {
    Module['zorvanaPage'].showText(UTF8ToString(utf8));
  },

  zv_announce: function (utf8) {
    Module['zorvanaPage'].announce(UTF8ToString(utf8));
  },

  zv_screen_in_view: function (name) {
    Module['zorvanaPage'].showKeysOf(UTF8ToString(name));
  },

  zv_show_playing: function () {
    Module['zorvanaPage'].showPlaying();
  },

  zv_show_ended: function (exitStatus, message) {
    Module['zorvanaPage'].showEnded(exitStatus, UTF8ToString(message));
  },

  zv_tone: function (frequency_hz, start_s, duration_s, answersKey) {
    Module['zorvanaPage'].tone(frequency_hz, start_s, duration_s, answersKey !== 0);
  },

  zv_series_ready: function (seriesId, description) {
    Module['zorvanaPage'].seriesReady(UTF8ToString(seriesId), UTF8ToString(description));
  },

  zv_series_refused: function (utf8) {
    Module['zorvanaPage'].seriesRefused(UTF8ToString(utf8));
  },

  zv_series_id: function (out, capacity) {
    var id = Module['zorvanaPage'].seriesId();
    if (lengthBytesUTF8(id) + 1 > capacity) return -1;
    stringToUTF8(id, out, capacity);
    return lengthBytesUTF8(id);
  },

  zv_storage_notice: function (utf8) {
    Module['zorvanaPage'].storageNotice(UTF8ToString(utf8));
  },

  zv_store_available: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].storage.open().then(function (ok) { wakeUp(ok ? 1 : 0); });
    });
  },

  zv_store_length: function (key) {
    var name = UTF8ToString(key);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].storage.length(name).then(wakeUp);
    });
  },

  zv_store_read: function (key, offset, out, capacity) {
    var name = UTF8ToString(key);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].storage.read(name, offset, capacity).then(function (bytes) {
        if (typeof bytes === 'number') { wakeUp(bytes); return; }
        HEAPU8.set(bytes, out);
        wakeUp(bytes.length);
      });
    });
  },

  zv_store_write: function (key, offset, bytes, length) {
    var name = UTF8ToString(key);
    var copy = HEAPU8.slice(bytes, bytes + length);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].storage.write(name, offset, copy).then(wakeUp);
    });
  },

  zv_store_write_if: function (key, offset, bytes, length, expected, expectedLength) {
    var name = UTF8ToString(key);
    var copy = HEAPU8.slice(bytes, bytes + length);
    var held = HEAPU8.slice(expected, expected + expectedLength);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].storage.writeIfHolds(name, offset, copy, held).then(wakeUp);
    });
  },

  zv_store_replace: function (key, bytes, length) {
    var name = UTF8ToString(key);
    var copy = HEAPU8.slice(bytes, bytes + length);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].storage.replace(name, copy).then(wakeUp);
    });
  },

  zv_store_create: function (key, bytes, length) {
    var name = UTF8ToString(key);
    var copy = HEAPU8.slice(bytes, bytes + length);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['zorvanaPage'].storage.create(name, copy).then(wakeUp);
    });
  },
});
