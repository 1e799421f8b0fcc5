# SPDX-License-Identifier: GPL-2.0-or-later
# The start that the tools' shell tests share, sourced by each: the source folder from
# the first argument, a scratch folder removed at the end, and failures counted.
set -euo pipefail
source_dir="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
