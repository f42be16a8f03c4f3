#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays into Zarnix Climber with zarnix-sim and checks the event log: the
# welcome page, the menu's speed label, a problem with its eight numbers, the
# walking footsteps, the help screen from inside the game, the quit back to
# the main menu and the end of the program.
. "$(dirname "$0")/../support/sim_check.sh" "$@"

"$build/zarnix-sim" --seed 7 --keys "$here/sim_play.keys" --until 30000 --log log.txt \
    --shot 2900:play.png --exe "$build/zarnix"

has '\ttext\t\d+\t\d+\t3\t1\tWELCOME TO ZARNIX CLIMBER !!!$'
has '\tpicture\t18\t0\t0$'
has '\tpicture\t16\t245\t57$'               # MEDIUM beside SUBTRACTION
has '\tpicture\t21\t24\t32$'                # the play area
has '\ttext\t\d+\t184\t\d\t1\tSCORE=0 LEVEL=1 LIVES=3$'
has '\ttext\t\d+\t\d+\t\d\t1\t \d+ - \d+ = \?$'
for y in 40 72 104 136; do
    for x in 32 264; do
        has "\\ttext\\t$x\\t$y\\t[123]\\t1\\t[ 0-9]{3}\$"
    done
done
has '\tnote\t400\t'                         # footsteps at the bottom of the hop
has 'HELP DEPARTMENT'
has '\texit\t0$'

# Every problem is a subtraction with a result of at least 1.
while read -r a b; do
    [ "$a" -gt "$b" ] || fail "subtraction $a - $b"
done < <(grep -oP '\t \K\d+ - \d+(?= = \?$)' log.txt | tr -d '-' | tr -s ' ')

[ -s play.png ] || fail "no screen shot"
echo "climber sim play: ok"
