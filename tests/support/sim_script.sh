# Sourced by the zarnix-sim test scripts, run as `script.sh BUILD-FOLDER`:
# stops at the first failing command, sets `build` and `here` (the script's
# own folder), moves into an empty folder that is removed at the end, and
# gives `fail MESSAGE` and `has PATTERN` (a Perl pattern of log.txt).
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
