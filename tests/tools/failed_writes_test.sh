#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes that fail, in the real programs: what was asked for on standard output (the
# help, the version, a check's result) and lost to a full disk or a closed output is
# an exit status of 1, with a message on standard error; a puzzle file past the
# shell's file-size limit is refused with its temporary file removed.
#   failed_writes_test.sh BIN-DIRECTORY
set -uo pipefail
bin="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect_lost NAME STATUS ERROR-FILE: status 1 and the reason on standard error.
expect_lost() {
  [[ "$2" == 1 ]] || fail "$1: exit status $2, not 1"
  grep -q "cannot write to standard output" "$3" || fail "$1: no message, only: $(cat "$3")"
}

printf 'GATOS  cats\nPERRO  dog\n' >"$work/series.txt"
for program in tk5vorn tk5vorn-window tk5vorn-puzzles; do
  [[ -x "$bin/$program" ]] || continue
  for option in --help --version; do
    "$bin/$program" "$option" >/dev/null 2>"$work/err" </dev/null
    status=$?
    [[ $status == 0 ]] || fail "$program $option > /dev/null: exit status $status"
    "$bin/$program" "$option" >/dev/full 2>"$work/err" </dev/null
    expect_lost "$program $option > /dev/full" $? "$work/err"
    "$bin/$program" "$option" >&- 2>"$work/err" </dev/null
    expect_lost "$program $option >&-" $? "$work/err"
  done
done

tool="$bin/tk5vorn-puzzles"
"$tool" check "$work/series.txt" >/dev/full 2>"$work/err"
expect_lost "check > /dev/full" $? "$work/err"
"$tool" check "$work/series.txt" >&- 2>"$work/err"
expect_lost "check >&-" $? "$work/err"
grep -q "No space left on device" <("$tool" check "$work/series.txt" 2>&1 >/dev/full) ||
  fail "check > /dev/full: the reason not said"
# With standard output closed, the puzzle file is written whole, and none of the
# tool's lines land in it.
"$tool" pack "$work/series.txt" "$work/closed.rnd" >&- 2>"$work/err"
expect_lost "pack >&-" $? "$work/err"
"$tool" pack "$work/series.txt" "$work/open.rnd" >/dev/null 2>&1 || fail "pack to an open output"
cmp -s "$work/closed.rnd" "$work/open.rnd" || fail "pack >&-: the puzzle file differs"

# 1,000 puzzles make a file of 26,000 bytes, past a limit of 10 KiB.
mkdir "$work/limited"
for n in $(seq 1000 1999); do printf 'A%04d  clue\n' "$n"; done | tr 0-9 A-J >"$work/limited/big.txt"
printf 'the old file' >"$work/limited/old.rnd"
for target in new.rnd old.rnd; do
  (ulimit -f 10 && exec "$tool" pack "$work/limited/big.txt" "$work/limited/$target") >"$work/out" 2>"$work/err"
  status=$?
  [[ $status == 1 ]] || fail "pack $target under ulimit -f 10: exit status $status, not 1"
  grep -q "$target: cannot write its 26000 bytes: more than this shell lets a program write (its limit, ulimit -f)" \
    "$work/err" || fail "pack $target under ulimit -f 10: said $(cat "$work/err")"
done
leftover="$(cd "$work/limited" && ls | tr '\n' ' ')"
[[ "$leftover" == "big.txt old.rnd " ]] || fail "under ulimit -f 10 the folder holds: $leftover"
[[ "$(cat "$work/limited/old.rnd")" == "the old file" ]] || fail "the old puzzle file changed"

if ((failures > 0)); then
  echo "$failures failed" >&2
  exit 1
fi
echo "failed writes: all as expected"
