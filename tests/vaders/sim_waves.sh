#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a Zarnixvaders game at level 1 without a shot through zarnix-sim,
# starting 30 seconds before midnight: one problem a wave, every 5 seconds
# across midnight, until a column holds 16 problems; then the game over, the
# final box, the menu again, the quit and the end of the program.
. "$(dirname "$0")/../support/sim_check.sh" "$@"

"$build/zarnix-sim" --seed 5 --clock 2000-01-01T23:59:30 --keys "$here/sim_waves.keys" \
    --until 60000 --log log.txt --exe "$build/zarnix" -- /N

has '\ttext\t\d+\t\d+\t3\t1\tWELCOME TO ZARNIXVADERS !!!$'
has '\tpicture\t20\t0\t0$'
has '\ttext\t16\t104\t\d\t1\t  PREPARE FOR LEVEL ONE INVASION!  $'
has '\ttext\t\d+\t184\t\d\t1\t RIGHT=0 WRONG=0 SCORE=0 $'
has '\tpicture\t22\t19\t161$'
has '\ttext\t\d+\t176\t\d\t1\t        G A M E    O V E R        $'
has '\ttext\t32\t104\t\d\t1\t PRESS P TO PRINT CERTIFICATE! $'
has '\texit\t0$'

# New problems appear at row 5 of a column, all of them additions.
drops="$(grep -P '\ttext\t(16|88|160|232)\t32\t[123]\t1\t[ 0-9]{2}\+_=\d+$' log.txt | cut -f1)"
count="$(echo "$drops" | wc -l)"
[ "$count" -ge 16 ] || fail "only $count problems dropped"
# One problem a wave, 5 seconds apart (a pass of the loop is 1/70 s).
echo "$drops" | awk 'NR > 1 { gap = $1 - last; if (gap < 500 || gap > 502) { print "gap " gap; bad = 1 } }
                     { last = $1 } END { exit bad }' || fail "waves not 5 seconds apart"
# The clock passed midnight in the middle of the game.
[ "$(echo "$drops" | tail -1)" -gt 3000 ] || fail "the game ended before midnight"
# Every problem is drawn in a column; the 16th of one column ended the game.
over="$(grep -P 'G A M E    O V E R' log.txt | head -1 | cut -f1)"
[ "$(echo "$drops" | tail -1)" -le "$over" ] || fail "a problem after the game over"
echo "vaders sim waves: ok"
