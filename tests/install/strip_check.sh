#!/usr/bin/env bash
# A stripped zarnix: `strip` drops the library appended to build/zarnix, and
# the game then says so in one line on standard error before its usual
# error report (Error >>> 3, Address >>> 105).
#   strip_check.sh BUILD-FOLDER WORK-FOLDER
set -euo pipefail
build=$1 work=$2
trap 'echo "strip_check.sh: failed at line $LINENO"' ERR
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
command -v strip > /dev/null || { echo "skipped: strip is not installed"; exit 0; }

stripped=$work/zarnix
strip -o "$stripped" "$build/zarnix"
cd "$work"
"$build/zarnix-sim" --exe "$stripped" --until 1000 --log log.txt -- /N 2> err.txt ||
  fail "zarnix-sim stopped with status $?"
first=$(head -n 1 err.txt)
[ "$first" = "zarnix: the resource library appended to $stripped is missing; was the file stripped?" ] ||
  fail "the first line on standard error: $first"
[ "$(sed -n 2p err.txt)" = "  Error >>> 3" ] && grep -qx "Address >>> 105" err.txt ||
  { cat err.txt; fail "the error report does not follow"; }
grep -q $'\ttscreen\t1\t1\t.*Error >>> 3' log.txt || fail "the error report is not on the screen"

# A file that still holds its library says nothing of the kind.
"$build/zarnix-sim" --exe "$build/zarnix" --until 1000 -- /N 2> err.txt
[ ! -s err.txt ] || { cat err.txt; fail "a whole zarnix reports on standard error"; }
echo "stripped zarnix: ok"
