#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The record builder accepts the real manual and stops on a spoilt one,
# naming the line and the reason.
set -euo pipefail
builder=$1 manual=$2 work=$3 page_builder=$4
rm -rf "$work" && mkdir -p "$work"

"$builder" "$manual" "$work/records.cpp"
grep -q 'const char manualRecords' "$work/records.cpp"

# Line 40 made 66 characters long.
awk 'NR == 40 { $0 = sprintf("%066d", 0) } { print }' "$manual" > "$work/long.txt"
if "$builder" "$work/long.txt" "$work/long.cpp" 2> "$work/long.err"; then
  echo "a 66-character line was accepted"; exit 1
fi
grep -q 'long.txt:40: error: line is 66 characters long' "$work/long.err" || { cat "$work/long.err"; exit 1; }
[ ! -e "$work/long.cpp" ] || { echo "records written for a bad manual"; exit 1; }
# The manual with CR LF line ends is the same manual.
sed 's/$/\r/' "$manual" > "$work/crlf.txt"
"$builder" "$work/crlf.txt" "$work/crlf.cpp" || { echo "a CR LF manual was refused"; exit 1; }
cmp -s "$work/records.cpp" "$work/crlf.cpp" || { echo "CR LF gave other records"; exit 1; }

# An input without end is refused after what a manual can hold at most,
# as is a file longer than that.
for input in /dev/zero "$work/long-file.txt"; do
  { cat "$manual" "$manual"; } > "$work/long-file.txt"
  status=0
  timeout 60 "$builder" "$input" "$work/endless.cpp" 2> "$work/endless.err" || status=$?
  [ "$status" = 1 ] || { echo "$input: status $status"; exit 1; }
  grep -q "^$input: error: larger than any manual can be (at most [0-9]* bytes)$" \
    "$work/endless.err" || { cat "$work/endless.err"; exit 1; }
  [ ! -e "$work/endless.cpp" ] || { echo "records written for $input"; exit 1; }
done

# A folder cannot be read.
status=0
"$builder" "$work" "$work/folder.cpp" 2> "$work/folder.err" || status=$?
[ "$status" = 1 ] && grep -q ": cannot be read$" "$work/folder.err" \
  || { echo "a folder: status $status"; cat "$work/folder.err"; exit 1; }
# The manual's web page is built from the same checked read.
status=0
timeout 60 "$page_builder" /dev/zero /dev/null 3.6 "$work/endless.html" 2> "$work/page.err" \
  || status=$?
[ "$status" = 1 ] && grep -q "^/dev/zero: error: larger than any manual can be" "$work/page.err" \
  || { echo "page builder on /dev/zero: status $status"; cat "$work/page.err"; exit 1; }
[ ! -e "$work/endless.html" ] || { echo "a page written for /dev/zero"; exit 1; }
# And its own text too.
status=0
timeout 60 "$page_builder" "$manual" /dev/zero 3.6 "$work/endless.html" \
  2> "$work/page.err" || status=$?
[ "$status" = 1 ] && grep -q "^/dev/zero: cannot be read as the page's manual$" "$work/page.err" \
  || { echo "page builder on a page text of /dev/zero: status $status"; cat "$work/page.err"; exit 1; }
[ ! -e "$work/endless.html" ] || { echo "a page written for /dev/zero"; exit 1; }
echo "records builder: ok"
