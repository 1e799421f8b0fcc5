#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ./play in a real terminal (tmux) for a new player: the title screen names the
# shipped series, the play screen shows records of 999 moves and 59:59, and Esc
# ends the game with the records as they were.
#   play_in_terminal_test.sh SOURCE-DIRECTORY
set -euo pipefail
source_dir="$(realpath "$1")"
work="$(mktemp -d)"
socket="tk5vorn-play-test-$$"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

screen() { tmux_ capture-pane -p -t play 2>/dev/null || true; }
# The screen without blanks: on the 40-column screen each character takes two
# columns of the terminal, so texts are compared letter by letter.
shows() { screen | tr -d ' ' | grep -qF -- "$(printf '%s' "$1" | tr -d ' ')"; }
# Waits up to the given number of seconds for a text to appear on the screen.
wait_for() {
  local text="$1" seconds="$2" tries
  for ((tries = 0; tries < seconds * 10; tries++)); do
    if shows "$text"; then return 0; fi
    if [ "$text" != "game ended: 0" ] && screen | grep -q "game ended:"; then
      echo "FAIL: the game ended before '$text' appeared; the screen shows:" >&2
      screen >&2
      return 1
    fi
    if ! tmux_ has-session -t play 2>/dev/null; then
      echo "FAIL: the terminal closed before '$text' appeared" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "FAIL: '$text' did not appear; the screen shows:" >&2
  screen >&2
  return 1
}

tmux_ new-session -d -s play -x 80 -y 25 \
  "cd '$work' && env XDG_DATA_HOME='$work/data' TERM=xterm-256color '$source_dir/play'; echo \"game ended: \$?\"; exec sleep 900"
wait_for "Quandor Set #10 (Spanish/English)" 600
tmux_ send-keys -t play Escape
wait_for "to start" 60
for record in 999 59:59; do
  shows "$record" || { echo "FAIL: no record $record on the play screen" >&2; screen >&2; exit 1; }
done
tmux_ send-keys -t play F7
wait_for "00:0" 30
tmux_ send-keys -t play Escape
wait_for "game ended: 0" 30

folder="$work/data/zorvana-letter-box"
cmp -s "$folder/tk5vorn.rnd" "$source_dir/build/release/share/zorvana-letter-box/tk5vorn.rnd" || { echo "FAIL: the series differs" >&2; exit 1; }
[ "$(od -An -tx1 "$folder/tk5vorn.mov" | tr -d ' ')" = "e70320" ] || { echo "FAIL: tk5vorn.mov changed" >&2; exit 1; }
[ "$(cat "$folder/tk5vorn.spd")" = "59:59" ] || { echo "FAIL: tk5vorn.spd changed" >&2; exit 1; }
echo "play in a terminal: all checks passed"
