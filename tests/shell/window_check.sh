#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under Xvfb: build/zarnix started with SDL's disk audio
# driver, keys typed with xdotool, the window captured with ImageMagick.
# The title, the main menu with its highlight and the help screen must look
# as zarnix-sim shows them, and the two start-up tunes must sound at their
# pitches in the recorded audio.
#   window_check.sh ZARNIX ZARNIX-SIM AUDIO-NOTES OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 notes=$3 out=$4

. "$(dirname "$0")/../support/window_check.sh"

# The references: the same screens from zarnix-sim, whose title wait starts
# with the last frame of the title scroll.
cd "$out/sim" || exit 1
"$sim" --exe "$zarnix" --until 3000 --log probe.log || fail "zarnix-sim did not run"
wait_start=$(awk -F '\t' '$2 == "picture" && $3 == "3" { t = $1 } END { print t + 5 }' probe.log)
cat > menu.keys <<KEYS
$wait_start SPACE
@"ANYWHERE!" +10 "ANN" ENTER
+200 H
KEYS
"$sim" --exe "$zarnix" --keys menu.keys --log sim.log --until $((wait_start + 1000)) \
    --shot "$((wait_start - 1)):title.png" || fail "zarnix-sim did not run the menu"
help_key=$(awk -F '\t' '$2 == "key" && $3 == "H" { print $1; exit }' sim.log)
"$sim" --exe "$zarnix" --keys menu.keys --until $((wait_start + 1000)) \
    --shot "$((help_key - 10)):menu.png" --shot "$((help_key + 150)):help.png" ||
    fail "zarnix-sim did not take its shots"

# The window.
cd "$out/window" || exit 1
open_window env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/window/audio.raw" "$zarnix"

await_title
shot title
to_main_menu
await_sim $((help_key - 10))
shot menu
await_idle
xdotool key h
await_sim $((help_key + 150))
shot help
close_window

# Screen against screen at the 320 x 200 pixels of the screen; the help
# screen keeps moving, so only its still key list counts.
same title 320x200
same menu 320x200
same help 320x200 -crop 250x80+40+60

# The start-up tunes 1051 and 1052: C D E F G A (octave 3) and B, then
# C D E F G A B of octave 4, each between low C notes. The very first note
# starts with the program's clock, before the audio device has started to
# record, so the check begins with the second high note.
"$notes" "$out/window/audio.raw" 48000 146.83 164.81 174.61 196.00 220.00 \
    246.94 261.63 293.66 329.63 349.23 392.00 440.00 493.88 ||
    fail "the start-up tunes were not heard at their pitches"
echo "window check passed"
