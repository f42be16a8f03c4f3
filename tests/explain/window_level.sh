#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The level menu in the real window under Xvfb: build/zarnix with keys typed
# by xdotool, L from the main menu and the right arrow from 12 round to 2.
# The value row with its marker and the four equations must look as
# zarnix-sim shows them after the same keys.
#   window_level.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

. "$(dirname "$0")/../support/window_check.sh"

# The reference from zarnix-sim; its title wait starts with the last frame
# of the title scroll.
cd "$out/sim" || exit 1
wait_start=$(title_wait_start) || exit 1
cat > level.keys <<KEYS
$wait_start SPACE
@"ANYWHERE!" +10 "ANN" ENTER
+300 l
@"PRESS SPACEBAR WHEN FINISHED" +100 RIGHT
KEYS
"$sim" --exe "$zarnix" --keys level.keys --log sim.log --until $((wait_start + 2000)) ||
    fail "zarnix-sim did not run the level menu"
right_key=$(awk -F '\t' '$2 == "key" && $3 == "RIGHT" { print $1; exit }' sim.log)
[ -n "$right_key" ] || fail "zarnix-sim never read the right arrow"
"$sim" --exe "$zarnix" --keys level.keys --until $((wait_start + 2000)) \
    --shot "$((right_key + 50)):level.png" || fail "zarnix-sim did not take its shot"

# The window.
cd "$out/window" || exit 1
open_window env SDL_AUDIODRIVER=dummy "$zarnix"
await_title
to_main_menu
xdotool key l
await text "PRESS SPACEBAR WHEN FINISHED"
await_idle
xdotool key Right
await_sim $((right_key + 50))
shot level
close_window

# The rolling title and the running stripes move on their own, so only the
# panels between them count.
same level 320x200 -crop 320x130+0+32
echo "window level check passed"
