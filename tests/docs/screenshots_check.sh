#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshots checked in under docs/screenshots/ are what the build
# draws: scripts/screenshots makes them afresh, and each must show the same
# pixels as the checked-in PNG. After a change to what a screen shows, run
# scripts/screenshots and check in the new pictures.
#   screenshots_check.sh BUILD-FOLDER WORK-FOLDER
set -euo pipefail
build=$1 work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
trap 'echo "screenshots_check.sh: failed at line $LINENO"' ERR
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$root/scripts/screenshots" "$build" "$work"
count=0
for shot in "$root"/docs/screenshots/*.keys; do
  name=$(basename "$shot" .keys)
  kept=$root/docs/screenshots/$name.png made=$work/$name.png
  [ -f "$kept" ] || fail "docs/screenshots/$name.png is missing"
  count=$((count + 1))
  cmp -s "$kept" "$made" && continue
  command -v compare > /dev/null || fail "docs/screenshots/$name.png differs from the build's"
  differing=$(compare -metric AE "$kept" "$made" null: 2>&1) || true
  [ "$differing" = 0 ] ||
    fail "docs/screenshots/$name.png differs from the build's in $differing pixels (run scripts/screenshots)"
done
[ "$count" -ge 1 ] || fail "no screenshots"
for png in "$root"/docs/screenshots/*.png; do
  [ -f "${png%.png}.keys" ] || fail "$png has no key script"
done
echo "screenshots: ok"
