#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How the build is configured for a player and for a developer. A compiler warning
# planted on purpose in every source file (a header forced in through CXXFLAGS):
# ./play, configuring as it does, builds with it, and ./check's configuration and
# each developer preset refuse it. Each build is of one small library in a folder of
# its own, so that the check takes seconds. And a machine without GoogleTest (as
# ./play leaves it) configures the release preset, told that the tests are left out.
#   build_configuration_test.sh SOURCE-DIRECTORY
# shellcheck source=tests/tools/test_start.sh
source "$(dirname "$0")/test_start.sh"
real_cmake="$(command -v cmake)"
target=zorvana_character_set
cat >"$work/planted.h" <<'PLANTED'
inline int plantedWarning() {
  int unused = 0;
  return 0;
}
PLANTED
export CXXFLAGS="-include $work/planted.h"

# ./play as it is, its cmake turned to a folder of the test's and to one small
# library; every other step of it (the packages, the game itself) as usual.
mkdir "$work/bin"
cat >"$work/bin/cmake" <<STUB
#!/bin/sh
case "\$1" in
  --build)
    "$real_cmake" --build "$work/play" --target $target >"$work/play-build.log" 2>&1
    echo \$? >"$work/play-build.status"
    exit 0 ;;
  *) exec "$real_cmake" "\$@" -B "$work/play" ;;
esac
STUB
chmod +x "$work/bin/cmake"
PATH="$work/bin:$PATH" "$source_dir/play" --version >"$work/play.log" 2>&1 </dev/null || true
if [ "$(cat "$work/play-build.status" 2>/dev/null)" != 0 ]; then
  fail "./play does not build with a warning: $(cat "$work/play.log" "$work/play-build.log" 2>/dev/null)"
elif ! grep -q "warning: unused variable" "$work/play-build.log"; then
  fail "the planted warning was not seen: $(cat "$work/play-build.log")"
fi

# ./check's configuration (its options on the release preset), then each developer
# preset as it stands: the warning is an error.
refuses() {
  local name="$1"
  shift
  "$real_cmake" "$@" -B "$work/$name" >"$work/$name.log" 2>&1 || { fail "$name: configuring failed: $(cat "$work/$name.log")"; return; }
  if "$real_cmake" --build "$work/$name" --target $target >>"$work/$name.log" 2>&1; then
    fail "$name builds with a warning"
  elif ! grep -q "error: unused variable" "$work/$name.log"; then
    fail "$name failed, but not on the planted warning: $(tail -20 "$work/$name.log")"
  fi
}
check_options="$(sed -n 's/^options=(\(.*\))$/\1/p' "$source_dir/check")"
[ -n "$check_options" ] || fail "./check's options are not found"
# shellcheck disable=SC2086
refuses check --preset release $check_options -S "$source_dir"
for preset in release debug clang; do
  refuses "$preset" --preset "$preset" -DZORVANA_TESTS=OFF -S "$source_dir"
done

# GoogleTest hidden from CMake, as on a machine with only what ./play installs.
unset CXXFLAGS
if ! "$real_cmake" --preset release -S "$source_dir" -B "$work/no-gtest" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  >"$work/no-gtest.log" 2>&1; then
  fail "without GoogleTest the release preset does not configure: $(tail -20 "$work/no-gtest.log")"
elif ! grep -q "Tests: GoogleTest not found, so they are not built" "$work/no-gtest.log"; then
  fail "without GoogleTest nothing says the tests are left out: $(cat "$work/no-gtest.log")"
fi
[ "$failures" -eq 0 ] || exit 1
echo "build configuration: ./play builds with a warning, ./check and the developer presets refuse it;" \
  "without GoogleTest the tests are left out, and said to be"
