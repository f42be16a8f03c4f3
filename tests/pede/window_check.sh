#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Zarnixpede in the real window under Xvfb, with keys typed by xdotool: the
# second main-menu item, the welcome page, the menu at speed 9, a game that
# ends on the final screen, and the way back to the menu. The menu and the
# final screen's prompt must look as zarnix-sim shows them after the same
# keys.
#   window_check.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

. "$(dirname "$0")/../support/window_check.sh"

# The references from zarnix-sim: the menu before Enter, and the final
# screen once its prompt is up.
# Speed 9, and up, left and down before the first tick: the snake runs
# into itself on its third step, well before any block it could meet.
cd "$out/sim" || exit 1
wait_start=$(title_wait_start) || exit 1
cat > pede.keys <<KEYS
$wait_start SPACE
@"ANYWHERE!" +10 "ANN" ENTER
+500 DOWN
+100 ENTER
@"PRESS SPACEBAR TO CONTINUE" +100 SPACE
+300 LEFT
+100 ENTER
@" = " UP LEFT DOWN
@"SPACEBAR=CONTINUE" +100 SPACE
KEYS
"$sim" --exe "$zarnix" --keys pede.keys --log sim.log --until 8000 -- /N ||
    fail "zarnix-sim did not run"
left_key=$(awk -F '\t' '$2 == "key" && $3 == "LEFT" { print $1; exit }' sim.log)
prompt=$(awk -F '\t' '$2 == "text" && $7 ~ /^SPACEBAR=CONTINUE/ { print $1; exit }' sim.log)
[ -n "$prompt" ] || fail "zarnix-sim showed no final screen"
"$sim" --exe "$zarnix" --keys pede.keys --until 8000 --shot "$((left_key - 50)):menu.png" \
    --shot "$((prompt + 20)):final.png" -- /N || fail "zarnix-sim did not take its shots"

# The window.
cd "$out/window" || exit 1
open_window env SDL_AUDIODRIVER=dummy "$zarnix" /N

await_title
to_main_menu /N
xdotool key Down Return
await text "PRESS SPACEBAR TO CONTINUE"
await_idle
xdotool key space
await_sim $((left_key - 50))
shot menu
await_idle
xdotool key Left Return
await key "^ENTER$"
await text " = " # the first problem: the game is on
await_idle
xdotool key Up Left Down
await text "^24\t184\t.*SPACEBAR=CONTINUE"
await shown
await_same final 20 320x200 -crop 300x8+10+184 -fill black -opaque "#0000AA" -fill white +opaque black
await_idle
xdotool key space
await_sim 8000
shot again
close_window

# The blinking cells (speed 1 and 9 of addition) are left out; on the final
# screen only the prompt row counts, every ink as one.
blinks="-fill black -region 21x13+81+53 -colorize 100 -region 21x13+273+53 -colorize 100 +region"
same menu 320x200 $blinks
cp "$out/sim/menu.png" "$out/sim/again.png"
same again 320x200 $blinks
echo "pede window check passed"
