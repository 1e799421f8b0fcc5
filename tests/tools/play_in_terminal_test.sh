#!/usr/bin/env bash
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
# Waits up to the given number of seconds for a text to appear on the screen.
wait_for() {
  local text="$1" seconds="$2" tries
  for ((tries = 0; tries < seconds * 10; tries++)); do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: '$text' did not appear; the screen shows:" >&2
  screen >&2
  return 1
}

tmux_ new-session -d -s play -x 80 -y 25 \
  "env XDG_DATA_HOME='$work/data' TERM=xterm-256color '$source_dir/play'; echo \"game ended: \$?\"; sleep 60"
wait_for "Quandor Set #10 (Spanish/English)" 600
tmux_ send-keys -t play Escape
wait_for "to start" 60
for record in 999 59:59; do
  screen | grep -qF "$record" || { echo "FAIL: no record $record on the play screen" >&2; screen >&2; exit 1; }
done
tmux_ send-keys -t play F7
wait_for "00:0" 30
tmux_ send-keys -t play Escape
wait_for "game ended: 0" 30

folder="$work/data/zorvana-letter-box"
cmp -s "$folder/tk5vorn.rnd" "$source_dir/build/release/data/tk5vorn.rnd" || { echo "FAIL: the series differs" >&2; exit 1; }
[ "$(od -An -tx1 "$folder/tk5vorn.mov" | tr -d ' ')" = "e70320" ] || { echo "FAIL: tk5vorn.mov changed" >&2; exit 1; }
[ "$(cat "$folder/tk5vorn.spd")" = "59:59" ] || { echo "FAIL: tk5vorn.spd changed" >&2; exit 1; }
echo "play in a terminal: all checks passed"
