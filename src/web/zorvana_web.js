// SPDX-License-Identifier: GPL-2.0-or-later
// The game's calls into its page (see browser_calls.h). The work is done by the
// page's scripts (site/, joined into window.ZorvanaPage by page.js); these
// wrappers move strings and bytes across and suspend the game, through Asyncify,
// while the browser works.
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
      ZorvanaPage.wait(timeout_ms, wakeOnEvent !== 0).then(function () { wakeUp(); });
    });
  },

  zv_next_event: function (out, capacity) {
    var event = ZorvanaPage.nextEvent();
    if (event === null) return -1;
    var length = lengthBytesUTF8(event);
    if (length + 1 > capacity) return -1;
    stringToUTF8(event, out, capacity);
    return length;
  },

  zv_series_file_length: function () {
    return ZorvanaPage.seriesFile ? ZorvanaPage.seriesFile.length : 0;
  },

  zv_series_file_copy: function (out) {
    if (ZorvanaPage.seriesFile) HEAPU8.set(ZorvanaPage.seriesFile, out);
    ZorvanaPage.seriesFile = null;
  },

  zv_show_image: function (rgba, width, height, x, y, areaWidth, areaHeight) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    ZorvanaPage.showImage(pixels, width, height, { x: x, y: y, width: areaWidth, height: areaHeight });
  },

  zv_show_text: function (utf8) {
    ZorvanaPage.showText(UTF8ToString(utf8));
  },

  zv_announce: function (utf8) {
    ZorvanaPage.announce(UTF8ToString(utf8));
  },

  zv_show_playing: function () {
    ZorvanaPage.showPlaying();
  },

  zv_show_ended: function (exitStatus, message) {
    ZorvanaPage.showEnded(exitStatus, UTF8ToString(message));
  },

  zv_tone: function (frequency_hz, start_s, duration_s, answersKey) {
    ZorvanaPage.tone(frequency_hz, start_s, duration_s, answersKey !== 0);
  },

  zv_series_ready: function (seriesId, description) {
    ZorvanaPage.seriesReady(UTF8ToString(seriesId), UTF8ToString(description));
  },

  zv_series_refused: function (utf8) {
    ZorvanaPage.seriesRefused(UTF8ToString(utf8));
  },

  zv_series_id: function (out, capacity) {
    var id = ZorvanaPage.seriesId();
    if (lengthBytesUTF8(id) + 1 > capacity) return -1;
    stringToUTF8(id, out, capacity);
    return lengthBytesUTF8(id);
  },

  zv_storage_notice: function (utf8) {
    ZorvanaPage.storageNotice(UTF8ToString(utf8));
  },

  zv_store_available: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      ZorvanaPage.storage.open().then(function (ok) { wakeUp(ok ? 1 : 0); });
    });
  },

  zv_store_length: function (key) {
    var name = UTF8ToString(key);
    return Asyncify.handleSleep(function (wakeUp) {
      ZorvanaPage.storage.length(name).then(wakeUp);
    });
  },

  zv_store_read: function (key, offset, out, capacity) {
    var name = UTF8ToString(key);
    return Asyncify.handleSleep(function (wakeUp) {
      ZorvanaPage.storage.read(name, offset, capacity).then(function (bytes) {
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
      ZorvanaPage.storage.write(name, offset, copy).then(wakeUp);
    });
  },

  zv_store_write_if: function (key, offset, bytes, length, expected, expectedLength) {
    var name = UTF8ToString(key);
    var copy = HEAPU8.slice(bytes, bytes + length);
    var held = HEAPU8.slice(expected, expected + expectedLength);
    return Asyncify.handleSleep(function (wakeUp) {
      ZorvanaPage.storage.writeIfHolds(name, offset, copy, held).then(wakeUp);
    });
  },

  zv_store_replace: function (key, bytes, length) {
    var name = UTF8ToString(key);
    var copy = HEAPU8.slice(bytes, bytes + length);
    return Asyncify.handleSleep(function (wakeUp) {
      ZorvanaPage.storage.replace(name, copy).then(wakeUp);
    });
  },

  zv_store_create: function (key, bytes, length) {
    var name = UTF8ToString(key);
    var copy = HEAPU8.slice(bytes, bytes + length);
    return Asyncify.handleSleep(function (wakeUp) {
      ZorvanaPage.storage.create(name, copy).then(wakeUp);
    });
  },
});
