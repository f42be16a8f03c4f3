#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A stripped zarnix: `strip` drops the library appended to build/zarnix, and
# the game then says so in one line on standard error before its usual
# error report (Error >>> 3, Address >>> 105). The installed zarnix
# (build/dist/zarnix), whose library is a section of its own, keeps it
# through strip, with its default and with a packager's options.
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

# The installed zarnix, stripped as strip does by default and as dh_strip
# does, still opens its library and shows the title.
for options in "" "--remove-section=.comment --remove-section=.note --strip-unneeded"; do
  # shellcheck disable=SC2086
  strip $options -o "$stripped" "$build/dist/zarnix"
  [ "$(stat -c %s "$stripped")" -lt "$(stat -c %s "$build/dist/zarnix")" ] ||
    fail "strip $options left the installed zarnix as it was"
  "$build/zarnix-sim" --exe "$stripped" --until 1000 --log log.txt -- /N 2> err.txt ||
    fail "zarnix-sim on the stripped installed zarnix"
  [ ! -s err.txt ] || { cat err.txt; fail "strip $options: the installed zarnix complains"; }
  awk -F '\t' '$2 == "picture" && $3 == "3"' log.txt | grep -q . ||
    fail "strip $options: the installed zarnix shows no title scroll"
done
echo "stripped zarnix: ok"
