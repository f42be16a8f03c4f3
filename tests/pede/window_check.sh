#!/bin/sh
# Zarnixpede in the real window under Xvfb, with keys typed by xdotool: the
# second main-menu item, the welcome page, the menu at speed 9, a game that
# ends on the final screen, and the way back to the menu. The menu and the
# final screen's prompt must look as zarnix-sim shows them.
#   window_check.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

. "$(dirname "$0")/../support/window_check.sh"
need_window_tools
run_inside_xvfb "$@"

rm -rf "$out"
mkdir -p "$out/window" "$out/sim"

# The references from zarnix-sim: the menu before Enter, and the final
# screen once its prompt is up.
cd "$out/sim" || exit 1
cat > pede.keys <<KEYS
500 SPACE
+300 SPACE
+300 "ANN" ENTER
+500 DOWN
+100 ENTER
@"PRESS SPACEBAR TO CONTINUE" +100 SPACE
+300 LEFT
+100 ENTER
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
SDL_AUDIODRIVER=dummy "$zarnix" /N &
pid=$!
find_game_window

sleep 8
xdotool key space
sleep 3
xdotool type ANN
xdotool key Return
sleep 4
xdotool key Down Return
sleep 4
xdotool key space
sleep 3
shot menu
xdotool key Left Return
# Speed 9, and up, left and down before the first tick: the snake runs into
# itself on its third step, well before any block it could meet.
sleep 0.5
xdotool key Up Left Down
sleep 7
shot final
xdotool key space
sleep 3
shot again
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# Screens brought back to 320 x 200; the blinking cells (speed 1 and 9 of
# addition) are left out, and on
# the final screen only the prompt row counts, every ink as one.
screen() {
    convert "$1" -filter point -resize 320x200! -fill black \
        -draw "rectangle 81,53 101,65" -draw "rectangle 273,53 293,65" $2 +repage "$3"
}
same() {
    name=$1 reference=$2 crop=$3
    screen "$out/window/$name.png" "$crop" "$out/window/$name-screen.png"
    screen "$out/sim/$reference.png" "$crop" "$out/sim/$name-screen.png"
    differing=$(compare -metric AE "$out/window/$name-screen.png" "$out/sim/$name-screen.png" \
        null: 2>&1)
    echo "$name: $differing pixels differ"
    [ "$differing" = "0" ] || fail "$name does not look as zarnix-sim shows it"
}
same menu menu ""
same final final "-crop 300x8+10+184 -fill black -opaque #0000AA -fill white +opaque black"
same again menu ""
echo "pede window check passed"
