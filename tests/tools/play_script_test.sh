#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What ./play tells a new player while it builds, with a stand-in for cmake: one
# line of what it does, only the targets that playing needs, and the compiler's own
# words when the build fails. Its help and a wrong port answer before anything is
# installed or built; a port that is taken is refused by the server; and where
# packages are missing and there is no sudo, install-deps says what to run as root.
#   play_script_test.sh SOURCE-DIRECTORY
# shellcheck source=tests/tools/test_start.sh
source "$(dirname "$0")/test_start.sh"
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
grep -qF -- "--build --preset release" "$work/calls" && grep -qF -- "--target games" "$work/calls" ||
  fail "the build is not of what playing needs: $(cat "$work/calls")"

# Answers that need no build: nothing installed, configured or built first.
for case in "0|--help|usage: ./play" "0|-h|usage: ./play" "0|--window --help|usage: ./play" \
            "2|--web abc|'abc' is not a port number" "2|--web 0|'0' is not a port number" \
            "2|--web 65536|'65536' is not a port number" "2|--web 8000 9000|usage: ./play"; do
  IFS='|' read -r expected arguments said <<<"$case"
  rm -f "$work/calls"
  status=0
  # shellcheck disable=SC2086
  CMAKE_CALLS="$work/calls" PATH="$work/bin:$PATH" "$source_dir/play" $arguments >"$work/out" 2>&1 </dev/null || status=$?
  [ "$status" -eq "$expected" ] || fail "./play $arguments: exit status $status, not $expected"
  grep -qF -- "$said" "$work/out" || fail "./play $arguments does not say \"$said\": $(cat "$work/out")"
  [ ! -e "$work/calls" ] || fail "./play $arguments ran cmake: $(cat "$work/calls")"
done

# A port asked for that another program holds: refused, not served elsewhere.
mkdir "$work/site"
python3 - "$source_dir/scripts/serve-site" "$work/site" >"$work/out" 2>&1 <<'PY' || fail "a taken port: $(cat "$work/out")"
import socket, subprocess, sys
holder = socket.socket()
holder.bind(("127.0.0.1", 0))
holder.listen()
port = holder.getsockname()[1]
result = subprocess.run([sys.executable, sys.argv[1], sys.argv[2], str(port)], capture_output=True, text=True,
                        timeout=20)
expected = f"serve-site: cannot serve on port {port}: it is taken; ask for another\n"
if result.returncode != 1 or result.stderr != expected or result.stdout:
    sys.exit(f"status {result.returncode}, said {result.stdout!r} {result.stderr!r}")
PY

# Packages missing, not root and no sudo: the command to run as root, and a stop.
mkdir "$work/nosudo"
printf '#!/bin/sh\necho 1000\n' >"$work/nosudo/id"
printf '#!/bin/sh\nexit 1\n' >"$work/nosudo/dpkg-query"
for tool in bash grep cat env dirname; do ln -s "$(command -v "$tool")" "$work/nosudo/$tool"; done
chmod +x "$work/nosudo/id" "$work/nosudo/dpkg-query"
status=0
PATH="$work/nosudo" "$source_dir/scripts/install-deps" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "install-deps without sudo: exit status $status, not 1"
grep -qF "apt-get update && apt-get install -y --no-install-recommends cmake ninja-build g++" "$work/out" && grep -qF "As root" "$work/out" ||
  fail "install-deps without sudo does not say what to run as root: $(cat "$work/out")"
grep -q "command not found" "$work/out" && fail "install-deps without sudo: $(cat "$work/out")"
[ "$failures" -eq 0 ] || exit 1
echo "play script: all checks passed"
