# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks that run the built program through zarnix-sim:
#   . "$(dirname "$0")/../support/sim_check.sh" "$@"
# sets `build` (the build folder, the first argument) and `here` (the
# folder of the check), moves into a fresh folder removed at the end, and
# gives fail and has (a line of log.txt matching a Perl pattern).
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAILED: $1" >&2
    exit 1
}
has() { grep -qP "$1" log.txt || fail "no log line matching: $1"; }
