#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fixture's report printed by headless Chromium on A4 and on Letter:
# the class on the first page, then each child on exactly one page. Also a
# child with all there is to show: every game's scores, every operation,
# many weeks and long fact lists. And the fact grids' colours printed in
# grey: each band keeps a grey of its own. Skips (77) without Chromium,
# pdfinfo or pdftoppm.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ] || ! command -v pdfinfo >/dev/null || ! command -v pdftoppm >/dev/null; then
  echo "skipped: no chromium, pdfinfo or pdftoppm"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zarnix-report-print.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fixture=$here/fixture
"$build/zarnix-report" -o "$work/page.html" "$fixture/ROOM1" "$fixture/ROOM2" "$fixture/ROOM3" >/dev/null
# A busy child: twelve weeks of every operation and every game.
mkdir "$work/busy"
python3 "$here/../../bench/make_answers.py" 3000 1 "$work/busy/ZARNIX.DAT" >"$work/busy/ZARNIX.CSV"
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
# The key to the fact grids alone, printed and read back in grey: the five
# bands and an untried fact each at least 20 of 255 grey levels apart.
python3 - "$work/page.html" "$work/key.html" <<'PY'
import re, sys
page = open(sys.argv[1], encoding="utf-8").read()
style = re.search(r"<style>(.*?)</style>", page, re.S).group(1)
key = re.search(r'<svg[^>]*aria-label="key to the fact grids".*?</svg>', page, re.S).group(0)
open(sys.argv[2], "w", encoding="utf-8").write(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>" + style +
    "@page { size: 190mm 10mm; margin: 0; } body { margin: 0; background: #fff; }</style>"
    "</head><body>" + key + "</body></html>")
PY
print "$work/key.html" "190mm 10mm" "$work/key.pdf"
pdftoppm -gray -r 200 -f 1 -l 1 "$work/key.pdf" "$work/key"
python3 - "$work/key.html" "$work"/key-*1.pgm <<'PY' || fail "the fact grids' colours merge in grey"
import re, sys
key = open(sys.argv[1], encoding="utf-8").read()
data = open(sys.argv[2], "rb").read()
magic, width, height, depth, pixels = re.match(rb"(P5)\s+(\d+)\s+(\d+)\s+(\d+)\s(.*)", data, re.S).groups()
width, height = int(width), int(height)
per_mm = 200 / 25.4
def grey(x_mm, y_mm):
    x, y = round(x_mm * per_mm), round(y_mm * per_mm)
    near = [pixels[(y + dy) * width + x + dx] for dy in (-2, 0, 2) for dx in (-2, 0, 2)]
    return sum(near) / len(near)
# Swatches are 14 units (4 a millimetre) square at y 4; the first six are
# the five bands and "not tried".
swatches = [float(x) for x in re.findall(r'<rect x="([\d.]+)" y="4" width="14"', key)][:6]
greys = [grey((x + 7) / 4, (4 + 7) / 4) for x in swatches]
print("greys of the bands and untried:", ["%.0f" % g for g in greys])
close = [(a, b) for i, a in enumerate(greys) for b in greys[i + 1:] if abs(a - b) < 20]
sys.exit(1 if len(swatches) != 6 or close else 0)
PY
echo ok
