#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Zarnixvaders with /D in the real window under Xvfb, with keys typed by
# xdotool, in a time zone five and a half hours east of UTC: the shooter
# walks the four columns firing a 5 at each, and every shot at a problem
# leaves a row in ZARNIX.CSV whose time carries the zone's offset.
#   answer_window.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

. "$(dirname "$0")/../support/window_check.sh"

# zarnix-sim's way to the first wave, whose states the window is awaited in.
cd "$out/sim" || exit 1
wait_start=$(title_wait_start) || exit 1
cat > vaders.keys <<KEYS
$wait_start SPACE
@"ANYWHERE!" +10 "ANN" ENTER
+200 DOWN DOWN ENTER
@"PRESS SPACEBAR TO CONTINUE" +100 SPACE
+300 ENTER
KEYS
"$sim" --exe "$zarnix" --keys vaders.keys --log sim.log --until $((wait_start + 2000)) -- /N /D ||
    fail "zarnix-sim did not run"
key_at() { awk -F '\t' -v n="$1" '$2 == "key" && ++k == n { print $1; exit }' sim.log; }
welcome_at=$(($(key_at 9) - 1)) menu_at=$(($(key_at 10) - 1))

cd "$out/window" || exit 1
zone=IST-5:30
today=$(TZ=$zone date +%F)
open_window env SDL_AUDIODRIVER=dummy TZ=$zone "$zarnix" /N /D

await_title
to_main_menu /N /D
xdotool key Down Down Return
await_sim "$welcome_at"
await_idle
xdotool key space
await_sim "$menu_at"
await_idle
xdotool key Return
# The level's scribble, then the first wave at once; each shot lands with
# the count of right and wrong answers.
await text "^60\t184\t.* RIGHT=0 WRONG=0 SCORE=0"
for shot in 1 2 3 4 5 6 7 8 9 10 11 12; do
    await_idle
    xdotool key Left
    await key "^LEFT$"
    await_idle
    xdotool key 5
    await key "^5$"
    await text "^[0-9]+\t184\t.* RIGHT="
done
close_window

[ -f ZARNIX.CSV ] || fail "no ZARNIX.CSV"
head -n 1 ZARNIX.CSV | grep -q '^time,player,game,' || fail "no header line"
rows=$(tail -n +2 ZARNIX.CSV | grep -c "^$today"'T[0-2][0-9]:[0-5][0-9]:[0-5][0-9]+05:30,ANN,Vaders,++++,12,')
[ "$rows" -ge 1 ] || fail "no row of a shot with the time of $zone: $(cat ZARNIX.CSV)"
[ "$rows" -eq "$(tail -n +2 ZARNIX.CSV | wc -l)" ] || fail "a row not in that form: $(cat ZARNIX.CSV)"
echo "answer window check passed: $rows rows"
