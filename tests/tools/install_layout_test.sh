#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What an installation puts where: the game and the puzzle tool, stripped, the
# shipped series, the manual pages, and the licence and notice beside the documentation; then the installed game, started from
# folders of every kind, finds where to play.
#   install_layout_test.sh BUILD-DIRECTORY [END-TO-END-SCRIPT]
set -euo pipefail
build="$1"
end_to_end="${2:-}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
failures=0
for file in bin/tk5vorn bin/tk5vorn-puzzles share/zorvana-letter-box/tk5vorn.rnd \
            share/zorvana-letter-box/quandor-set-10.txt share/zorvana-letter-box/series/index \
            share/zorvana-letter-box/series/beginners.rnd share/zorvana-letter-box/series/beginners.txt \
            share/man/man6/tk5vorn.6 share/man/man1/tk5vorn-puzzles.1 \
            share/doc/zorvana-letter-box/COPYING share/doc/zorvana-letter-box/NOTICE; do
  [ -f "$prefix/$file" ] || { echo "FAIL: $file is not installed" >&2; failures=$((failures + 1)); }
done
doc="$prefix/share/doc/zorvana-letter-box"
grep -q "GNU GENERAL PUBLIC LICENSE" "$doc/COPYING" 2>/dev/null && grep -q "Unifont" "$doc/NOTICE" 2>/dev/null ||
  { echo "FAIL: the licence or the notice of the fonts is not what was installed" >&2; failures=$((failures + 1)); }
for program in bin/tk5vorn bin/tk5vorn-puzzles; do
  [ -x "$prefix/$program" ] || { echo "FAIL: $program cannot be run" >&2; failures=$((failures + 1)); }
  if readelf -S "$prefix/$program" | grep -q '\.debug_info'; then
    echo "FAIL: $program is installed with its debugging information" >&2
    failures=$((failures + 1))
  fi
done
# The window game, when it is built: the program, and its entry and icons for the
# desktop's applications menu, the entry starting the program installed beside it.
if [ -x "$build/bin/tk5vorn-window" ]; then
  for file in bin/tk5vorn-window share/applications/tk5vorn-window.desktop \
              share/icons/hicolor/64x64/apps/tk5vorn-window.png share/icons/hicolor/192x192/apps/tk5vorn-window.png \
              share/man/man6/tk5vorn-window.6; do
    [ -f "$prefix/$file" ] || { echo "FAIL: $file is not installed" >&2; failures=$((failures + 1)); }
  done
  if readelf -S "$prefix/bin/tk5vorn-window" | grep -q '\.debug_info'; then
    echo "FAIL: bin/tk5vorn-window is installed with its debugging information" >&2
    failures=$((failures + 1))
  fi
  entry="$prefix/share/applications/tk5vorn-window.desktop"
  if [ -f "$entry" ]; then
    grep -qx 'Exec=tk5vorn-window' "$entry" && grep -qx 'Icon=tk5vorn-window' "$entry" &&
      grep -q '^Categories=Game;' "$entry" ||
      { echo "FAIL: the desktop entry does not start the game in the Games menu" >&2; failures=$((failures + 1)); }
    if command -v desktop-file-validate >/dev/null && ! desktop-file-validate "$entry"; then
      failures=$((failures + 1))
    fi
  fi
fi
# The installed tool reads every installed series.
for series in "$prefix/share/zorvana-letter-box/tk5vorn.rnd" "$prefix"/share/zorvana-letter-box/series/*.rnd; do
  "$prefix/bin/tk5vorn-puzzles" check "$series" >/dev/null ||
    { echo "FAIL: the installed series $series does not pass the check" >&2; failures=$((failures + 1)); }
done
if [ -n "$end_to_end" ] && command -v tmux >/dev/null; then
  python3 "$end_to_end" "$prefix/bin/tk5vorn" folders || failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "install layout: all checks passed"
