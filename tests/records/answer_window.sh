#!/bin/sh
# Zarnixvaders with /D in the real window under Xvfb, with keys typed by
# xdotool, in a time zone five and a half hours east of UTC: the shooter
# walks the four columns firing a 5 at each, and every shot at a problem
# leaves a row in ZARNIX.CSV whose time carries the zone's offset.
#   answer_window.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

. "$(dirname "$0")/../support/window_check.sh"

cd "$out/window" || exit 1
zone=IST-5:30
today=$(TZ=$zone date +%F)
open_window env SDL_AUDIODRIVER=dummy TZ=$zone "$zarnix" /N /D

sleep 8
to_main_menu
sleep 1
xdotool key Down Down Return
sleep 4
xdotool key space
sleep 3
xdotool key Return
# The level's scribble, then the first wave at once.
sleep 4
for shot in 1 2 3 4 5 6 7 8 9 10 11 12; do
    xdotool key Left
    sleep 0.3
    xdotool key 5
    sleep 1
done
close_window

[ -f ZARNIX.CSV ] || fail "no ZARNIX.CSV"
head -n 1 ZARNIX.CSV | grep -q '^time,player,game,' || fail "no header line"
rows=$(tail -n +2 ZARNIX.CSV | grep -c "^$today"'T[0-2][0-9]:[0-5][0-9]:[0-5][0-9]+05:30,ANN,Vaders,++++,12,')
[ "$rows" -ge 1 ] || fail "no row of a shot with the time of $zone: $(cat ZARNIX.CSV)"
[ "$rows" -eq "$(tail -n +2 ZARNIX.CSV | wc -l)" ] || fail "a row not in that form: $(cat ZARNIX.CSV)"
echo "answer window check passed: $rows rows"
