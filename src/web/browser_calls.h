// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the page's own script library (zorvana_web.js) does for the game. Calls
// marked "waits" suspend the game until the browser answers, so the page stays
// live meanwhile; no other call waits.
#include <cstdint>

extern "C" {

// --- Time
// Local time of day in seconds since midnight.
double zv_time_of_day_s();
// The computer's clock in seconds since 1970: it goes on counting while the computer
// sleeps, and a change of summer time does not move it.
double zv_wall_clock_s();
// Waits until timeout_ms have passed or, when wakeOnEvent is not 0, until an
// event arrives (a key, a tap, a file for the series). Waits.
void zv_wait(double timeout_ms, int wakeOnEvent);

// --- Events of the page, oldest first, each read field by field: its "kind", and
// for a "key" its "code" and "key" (the browser's names) and whether "shift" was
// held; for a "tap" the pixel "x", "y" of the screen it fell on; for a "series" the
// file's "name" and "size" (its bytes held until taken, unless it is larger than
// any series); "again" has none.
// Takes the next event, which the calls below then read: 1, or 0 when none waits.
int zv_take_event();
// A text field of the event taken, NUL-terminated into out: its length, or -1 when
// the event has no such text or it does not fit.
int zv_event_text(const char* field, char* out, int capacity);
// A number field of the event taken; NaN when it has none.
double zv_event_number(const char* field);
// A yes-or-no field of the event taken: 1 for yes; 0 for no, or none.
int zv_event_flag(const char* field);
// The bytes of the file given for the series: its length, then a copy.
int zv_series_file_length();
void zv_series_file_copy(std::uint8_t* out);

// --- Screen
// Puts the part (x, y, areaWidth, areaHeight) of the width x height image on the canvas.
void zv_show_image(const std::uint8_t* rgba, int width, int height, int x, int y, int areaWidth,
                   int areaHeight);
// The shown page as text, for screen readers (UTF-8).
void zv_show_text(const char* utf8);
// What has just happened in the game, in words, for the screen reader to say (UTF-8).
void zv_announce(const char* utf8);
// The game's screen now in view, by name ("title", "play", "start-prompt",
// "help-first-page", "help-second-page", "peek", "win"): the page names its keys by
// what they do there.
void zv_screen_in_view(const char* name);
// A run of the game begins.
void zv_show_playing();
// The game has ended: the page offers to play again.
void zv_show_ended(int exitStatus, const char* message);

// --- Sound
// answers_key: the tone answers a key the player typed (see Tone::answersKey).
void zv_tone(double frequency_hz, double start_s, double duration_s, int answers_key);

// --- Series
// A series was taken: its id (the page plays it from now on, after reloading).
void zv_series_ready(const char* seriesId, const char* description);
// The file given for a series was refused: what is wrong, line by line.
void zv_series_refused(const char* utf8);
// The id of the series to play ("shipped" unless the player chose another).
int zv_series_id(char* out, int capacity);

// --- Storage (IndexedDB). Each call is one transaction and waits; a result below 0
// is a failure: -2 for storage that is missing or refused, -1 for any other.
int zv_store_available();
int zv_store_length(const char* key);  // creates the file empty when missing
int zv_store_read(const char* key, double offset, std::uint8_t* out, int capacity);
int zv_store_write(const char* key, double offset, const std::uint8_t* bytes, int length);
// In one transaction: writes the bytes at offset only if the file holds exactly
// the expected bytes there (fewer where it ends); 1 when written, 0 when not.
int zv_store_write_if(const char* key, double offset, const std::uint8_t* bytes, int length,
                      const std::uint8_t* expected, int expectedLength);
// Makes the file under key hold exactly these bytes, whatever it held: their length.
int zv_store_replace(const char* key, const std::uint8_t* bytes, int length);
// Puts a file with these bytes under key unless one is there already: 1 when put, 0 when there.
int zv_store_create(const char* key, const std::uint8_t* bytes, int length);
// The page's notice that records are not kept (storage missing, full or failing).
void zv_storage_notice(const char* utf8);

// --- Lessons
// Whether the player asked for the series' own order (1) or for chance (0).
int zv_in_order();
// A puzzle was solved: its answer and clue (UTF-8), for the page's list of words.
void zv_puzzle_solved(const char* answer, const char* clue);
// The progress kept for the series of this key: its text's length, copied into out
// (NUL-terminated) when it fits; -1 when it does not.
int zv_progress_read(const char* key, char* out, int capacity);
void zv_progress_write(const char* key, const char* text);
}
