#!/usr/bin/env bash
# The fixture's report printed by headless Chromium on A4 and on Letter:
# the class on the first page, then each child on exactly one page. Also a
# child with every operation, many weeks and long fact lists. Skips (77)
# without Chromium or pdfinfo.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ] || ! command -v pdfinfo >/dev/null; then
  echo "skipped: no chromium or no pdfinfo"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnix-report-print.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fixture=$here/fixture
"$build/zarnix-report" -o "$work/page.html" "$fixture/ROOM1" "$fixture/ROOM2" "$fixture/ROOM3" >/dev/null
# A busy child: twelve weeks of every operation.
mkdir "$work/busy"
python3 "$here/../../bench/make_answers.py" 3000 1 >"$work/busy/ZARNIX.CSV"
"$build/zarnix-report" -o "$work/busy.html" "$work/busy" >/dev/null

print() { # HTML PAPER PDF
  local sized=$work/sized.html
  sed "s|<style>|<style>@page { size: $2; }|" "$1" >"$sized"
  local sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
  timeout 120 "$chromium" --headless --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" "${sandbox[@]}" --no-pdf-header-footer \
    --print-to-pdf="$3" "file://$sized" >/dev/null 2>&1
  rm -rf "$work/profile"
}
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

for paper in A4 letter; do
  print "$work/page.html" "$paper" "$work/class-$paper.pdf"
  [ "$(pages "$work/class-$paper.pdf")" -eq 6 ] ||
    fail "$paper: $(pages "$work/class-$paper.pdf") pages for the class and five children"
  print "$work/busy.html" "$paper" "$work/busy-$paper.pdf"
  [ "$(pages "$work/busy-$paper.pdf")" -eq 2 ] ||
    fail "$paper: the busy child takes $(pages "$work/busy-$paper.pdf") pages with the class"
done
echo ok
