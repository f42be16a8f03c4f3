#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The boss screen in the real window under Xvfb, with keys typed by
# xdotool: B in the main menu shows the sheet as zarnix-sim shows it, the
# arrows move the cell, and the space bar brings the menu back as it was.
#   boss_window_check.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

. "$(dirname "$0")/../support/window_check.sh"

# The references from zarnix-sim. Its clock starts at 10:00:00 and the
# window's at the local time, so the clock cells of row 23 are left out.
cd "$out/sim" || exit 1
"$sim" --exe "$zarnix" --until 3000 --log probe.log -- /R || fail "zarnix-sim did not run"
wait_start=$(awk -F '\t' '$2 == "picture" && $3 == "3" { t = $1 } END { print t + 5 }' probe.log)
cat > boss.keys <<KEYS
$wait_start SPACE
@"ANYWHERE!" +10 "ANN" ENTER
+300 B
+300 RIGHT DOWN
+300 SPACE
KEYS
"$sim" --exe "$zarnix" --keys boss.keys --log sim.log --until $((wait_start + 2000)) -- /R ||
    fail "zarnix-sim did not run the boss screen"
# When zarnix-sim took the last press of a key.
at() {
    awk -F '\t' -v key="$1" '$2 == "key" && $3 == key { t = $1 } END { print t }' sim.log
}
"$sim" --exe "$zarnix" --keys boss.keys --until $((wait_start + 2000)) \
    --shot "$(($(at B) - 10)):menu.png" --shot "$(($(at RIGHT) - 10)):sheet.png" \
    --shot "$(($(at SPACE) - 10)):moved.png" --shot "$(($(at SPACE) + 200)):back.png" -- /R ||
    fail "zarnix-sim did not take its shots"
# The clock cells, as zarnix-sim and the window print them, differ.
sim_ignored='^tscreen\t23\t'
sheet_at=$(($(at RIGHT) - 10)) moved_at=$(($(at SPACE) - 10)) back_at=$(($(at SPACE) + 200))

cd "$out/window" || exit 1
open_window env SDL_AUDIODRIVER=dummy "$zarnix" /R

await_title
to_main_menu /R
shot menu
# The sheet's clock cells are blacked out on both sides; its cursor blinks
# on the window's own clock, so the sheet is looked at until it shows the
# cursor as zarnix-sim's shot does.
clock_cells='rectangle 280,176 511,183'
xdotool key b
await_sim "$sheet_at"
await_same sheet 10 640x200 -fill black -draw "$clock_cells"
await_idle
xdotool key Right Down
await_sim "$moved_at"
await_same moved 10 640x200 -fill black -draw "$clock_cells"
await_idle
xdotool key space
await_sim "$back_at"
shot back
close_window

same menu 320x200
same back 320x200
echo "boss window check passed"
