#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zarnix-report on the fixture class: the figures of its tables, well-formed
# SVG, escaped names, the list of lines left out, and exit status 1 with
# one line when no folder holds either file.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnix-report-page.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fixture=$here/fixture
cd "$work"
"$build/zarnix-report" -o page.html "$fixture/ROOM1" "$fixture/ROOM2" "$fixture/ROOM3" >out.txt
grep -qx "zarnix-report: wrote page.html" out.txt || fail "no line naming the page: $(cat out.txt)"
python3 "$here/check_page.py" page.html "$fixture/" || fail "the page does not hold what it should"

# Without -o the page gets a dated name in the current folder.
"$build/zarnix-report" "$fixture/ROOM3" >out.txt
name=$(sed -n 's/^zarnix-report: wrote //p' out.txt)
[[ $name =~ ^zarnix-report-[0-9]{4}-[0-9]{2}-[0-9]{2}\.html$ ]] || fail "default name: $name"
[ -s "$name" ] || fail "nothing written to $name"
grep -q 'needs the games to be' "$name" || fail "no word that the answer record needs /D"

# A folder's name is escaped wherever the page shows it.
mkdir "<i>room&"
cp "$fixture/ROOM3/ZARNIX.DAT" "<i>room&/"
printf 'junk\n' >>"<i>room&/ZARNIX.DAT"
"$build/zarnix-report" -o named.html "<i>room&" >/dev/null
grep -q '&lt;i&gt;room&amp;/ZARNIX.DAT:' named.html || fail "the folder in the skipped list is not escaped"
! grep -q '<i>room' named.html || fail "a raw folder name in the page"

# No file at all: exit status 1, a line naming what is missing and one
# telling where the records come from; a folder that is not there is named.
mkdir empty other
set +e
"$build/zarnix-report" -o never.html empty other >out.txt 2>err.txt
status=$?
"$build/zarnix-report" -o never.html empty "$work/gone" >out.txt 2>gone.txt
gone_status=$?
set -e
[ "$status" -eq 1 ] || fail "exit status $status without files"
[ "$(wc -l <err.txt)" -eq 2 ] || fail "not two lines: $(cat err.txt)"
grep -q "no ZARNIX.CSV or ZARNIX.DAT in empty, other" err.txt || fail "$(cat err.txt)"
grep -q "Play and keep the teacher's records" err.txt || fail "$(cat err.txt)"
[ "$gone_status" -eq 1 ] || fail "exit status $gone_status with a missing folder"
[ "$(cat gone.txt)" = "zarnix-report: $work/gone: no such folder" ] || fail "$(cat gone.txt)"
[ ! -e never.html ] || fail "a page was written without files"

# Without a folder the desktop game's folder is read, and the page goes there.
mkdir -p data/zarnix
cp "$fixture/ROOM1/ZARNIX.CSV" data/zarnix/
XDG_DATA_HOME=$work/data "$build/zarnix-report" >out.txt
grep -q "wrote $work/data/zarnix/zarnix-report-" out.txt || fail "desktop folder: $(cat out.txt)"

# --open hands the page to xdg-open as its one argument, with no shell between.
mkdir bin
printf '#!/bin/sh\nprintf "%%s\\n" "$#" "$@" > "%s/opened.txt"\n' "$work" > bin/xdg-open
chmod +x bin/xdg-open
PATH=$work/bin:$PATH "$build/zarnix-report" --open -o 'a page; $(touch hacked).html' \
  "$fixture/ROOM3" >/dev/null
[ "$(cat opened.txt)" = "1"$'\n'"$work/a page; \$(touch hacked).html" ] ||
  fail "xdg-open got: $(cat opened.txt)"
[ ! -e hacked ] || fail "a shell ran the page name"
# From the desktop menu before any game kept a record: nobody reads
# standard error there, so --open still shows a page that says so, in a
# desktop folder made for it, and the status stays 1.
set +e
XDG_DATA_HOME=$work/fresh PATH=$work/bin:$PATH "$build/zarnix-report" --open >/dev/null 2>err.txt
status=$?
set -e
[ "$status" -eq 1 ] && grep -q "no ZARNIX.CSV or ZARNIX.DAT in $work/fresh/zarnix" err.txt ||
  fail "nothing to open: $status $(cat err.txt)"
shown=$(sed -n 2p opened.txt)
case $shown in "$work/fresh/zarnix/zarnix-report-"*.html) ;; *) fail "opened: $shown" ;; esac
grep -q 'Nothing was found in' "$shown" && grep -q 'started with <b>/D</b>' "$shown" ||
  fail "the page does not say what is missing"
ls "$work/fresh/zarnix" | grep -q part && fail "a partial page was left behind"

printf '#!/bin/sh\nexit 3\n' > bin/xdg-open
set +e
PATH=$work/bin:$PATH "$build/zarnix-report" --open -o p.html "$fixture/ROOM3" >/dev/null 2>err.txt
status=$?
set -e
[ "$status" -eq 1 ] && grep -q 'xdg-open could not show p.html' err.txt || fail "failed open: $status"

# Wrong options: status 2 and the usage.
set +e
"$build/zarnix-report" --from yesterday >out.txt 2>err.txt
status=$?
set -e
[ "$status" -eq 2 ] && grep -q '^usage: zarnix-report' err.txt || fail "bad option: $status"
echo ok
