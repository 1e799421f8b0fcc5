#!/usr/bin/env bash
# What ./play tells a new player while it builds, with a stand-in for cmake: one
# line of what it does, only the targets that playing needs, and the compiler's own
# words when the build fails.
#   play_script_test.sh SOURCE-DIRECTORY
set -euo pipefail
source_dir="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
mkdir "$work/bin"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "$*" >>"$CMAKE_CALLS"
case "$*" in
  --build*) echo "src/game/play_loop.cpp:12:3: error: 'frobnicate' was not declared in this scope"; exit 1 ;;
esac
echo "-- Configuring done"
STUB
chmod +x "$work/bin/cmake"

status=0
CMAKE_CALLS="$work/calls" PATH="$work/bin:$PATH" "$source_dir/play" >"$work/out" 2>"$work/err" </dev/null || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(wc -l <"$work/out")" -eq 1 ] && grep -q "^Building the game in " "$work/out" ||
  fail "standard output is not one line of what is done: $(cat "$work/out")"
grep -qF "error: 'frobnicate' was not declared" "$work/err" || fail "the compiler's error is not shown: $(cat "$work/err")"
grep -qF "play: the build failed" "$work/err" || fail "the failure is not said"
grep -qF -- "--build --preset release" "$work/calls" && grep -qF -- "--target tk5vorn shipped_series" "$work/calls" ||
  fail "the build is not of what playing needs: $(cat "$work/calls")"
[ "$failures" -eq 0 ] || exit 1
echo "play script: all checks passed"
