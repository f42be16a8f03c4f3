#!/usr/bin/env bash
# The record builder accepts the real manual and stops on a spoilt one,
# naming the line and the reason.
set -euo pipefail
builder=$1 manual=$2 work=$3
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
echo "records builder: ok"
