#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The ! key of the main menu through zarnix-sim on the built program:
# TEMP.PCX holds the screen exactly as a screen file taken just before the
# key, ImageMagick reads it as a 320 x 200 picture, and a second capture
# replaces the first.
#   capture_check.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

for tool in identify compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$out"
mkdir -p "$out/once" "$out/twice"
cd "$out/once" || exit 1
"$sim" --exe "$zarnix" --until 3000 --log probe.log || fail "zarnix-sim did not run"
wait_start=$(awk -F '\t' '$2 == "picture" && $3 == "3" { t = $1 } END { print t + 5 }' probe.log)

# The times of the ! keys of a script, from a first run; the runs repeat
# exactly, so a second run takes its screen files just before them.
capture_times() {
    awk -F '\t' '$2 == "key" && $3 == "!" { print $1 }' "$1"
}

cat > keys <<KEYS
$wait_start SPACE
@"ANYWHERE!" +10 "ANN" ENTER
+200 DOWN
+100 !
@"TEMP.PCX" +20 Y
KEYS
"$sim" --exe "$zarnix" --keys keys --log run.log --until $((wait_start + 2000)) || fail "first run"
t=$(capture_times run.log)
[ -n "$t" ] || fail "the ! key was not read"
rm -f TEMP.PCX
"$sim" --exe "$zarnix" --keys keys --until $((wait_start + 2000)) --shot "$((t - 1)):before.pcx" ||
    fail "second run"
[ -f TEMP.PCX ] || fail "no TEMP.PCX written"
identify TEMP.PCX | grep -q ' 320x200 ' || fail "TEMP.PCX is not a 320 x 200 picture"
differing=$(compare -metric AE TEMP.PCX before.pcx null: 2>&1)
[ "$differing" = "0" ] || fail "TEMP.PCX differs from the screen before ! in $differing pixels"

cd "$out/twice" || exit 1
cat > keys <<KEYS
$wait_start SPACE
@"ANYWHERE!" +10 "ANN" ENTER
+200 !
@"TEMP.PCX" +20 Y
+100 DOWN DOWN
+100 !
@"TEMP.PCX" +20 y
KEYS
"$sim" --exe "$zarnix" --keys keys --log run.log --until $((wait_start + 3000)) || fail "first run"
set -- $(capture_times run.log)
[ $# -eq 2 ] || fail "two ! keys expected, found $#"
"$sim" --exe "$zarnix" --keys keys --until $((wait_start + 3000)) \
    --shot "$(($1 - 1)):first.pcx" --shot "$(($2 - 1)):second.pcx" || fail "second run"
differing=$(compare -metric AE TEMP.PCX second.pcx null: 2>&1)
[ "$differing" = "0" ] || fail "the second capture did not replace the first"
differing=$(compare -metric AE TEMP.PCX first.pcx null: 2>&1)
[ "$differing" != "0" ] || fail "both captures look the same; the test shows nothing"
echo "capture check passed"
