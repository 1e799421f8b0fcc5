#!/usr/bin/env bash
# The play folder that ./play prepares: the shipped series and two record files
# that a first win beats, made once and never replaced.
#   prepare_play_folder_test.sh PREPARE-SCRIPT SERIES.rnd
set -euo pipefail
prepare="$(realpath "$1")"
series="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
same_bytes() {  # FILE EXPECTED-BYTES-AS-PRINTF-FORMAT
  printf "$2" >"$work/expected"
  cmp -s "$1" "$work/expected" || fail "$1 holds $(od -An -tx1 "$1" 2>/dev/null), not $(od -An -tx1 "$work/expected")"
}

# A new player.
folder="$(XDG_DATA_HOME="$work/data" "$prepare" "$series")"
[ "$folder" = "$work/data/zorvana-letter-box" ] || fail "folder is $folder"
cmp -s "$folder/tk5vorn.rnd" "$series" || fail "the series was not copied"
same_bytes "$folder/tk5vorn.mov" '\347\003 '
same_bytes "$folder/tk5vorn.spd" '59:59'
[ "$(ls -A "$folder" | sort | tr '\n' ' ')" = "tk5vorn.mov tk5vorn.rnd tk5vorn.spd " ] || fail "folder holds $(ls -A "$folder")"

# A player with records and a series of their own keeps them.
printf '\052\000 ' >"$folder/tk5vorn.mov"
printf '01:05' >"$folder/tk5vorn.spd"
printf 'GATOS cats                ' >"$folder/tk5vorn.rnd"
XDG_DATA_HOME="$work/data" "$prepare" "$work/no-such-series.rnd" >/dev/null
same_bytes "$folder/tk5vorn.mov" '\052\000 '
same_bytes "$folder/tk5vorn.spd" '01:05'
same_bytes "$folder/tk5vorn.rnd" 'GATOS cats                '

# Only the missing record file is made again.
rm "$folder/tk5vorn.spd"
XDG_DATA_HOME="$work/data" "$prepare" "$series" >/dev/null
same_bytes "$folder/tk5vorn.spd" '59:59'
same_bytes "$folder/tk5vorn.mov" '\052\000 '

# Without a data directory, or with a relative one, the folder is under ~/.local/share.
mkdir "$work/home"
for xdg in "" "relative/data"; do
  folder="$(cd "$work" && HOME="$work/home" XDG_DATA_HOME="$xdg" "$prepare" "$series")"
  [ "$folder" = "$work/home/.local/share/zorvana-letter-box" ] || fail "with XDG_DATA_HOME='$xdg' folder is $folder"
done
[ ! -e "$work/relative" ] || fail "a relative data directory was used"

# A missing series is an error, and leaves no file behind.
if XDG_DATA_HOME="$work/other" "$prepare" "$work/no-such-series.rnd" >/dev/null 2>&1; then
  fail "a missing series was not reported"
fi
[ ! -e "$work/other/zorvana-letter-box/tk5vorn.rnd" ] || fail "a missing series left a puzzle file"
[ -z "$(ls -A "$work/other/zorvana-letter-box")" ] || fail "left $(ls -A "$work/other/zorvana-letter-box")"

[ "$failures" -eq 0 ] || exit 1
echo "play folder: all checks passed"
