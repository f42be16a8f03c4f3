#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Zarnixvaders at level 3 with multiplication through zarnix-sim:
# the level message, three problems dropped at once, the shooter redrawn at
# the pace of the keyboard polls, the help screen from inside the game, the
# quit back to the main menu and the end of the program.
. "$(dirname "$0")/../support/sim_check.sh" "$@"

"$build/zarnix-sim" --seed 11 --keys "$here/sim_level3.keys" --until 30000 --log log.txt \
    --exe "$build/zarnix" -- /N

has '\ttext\t16\t104\t\d\t1\t ON GUARD FOR LEVEL THREE INVASION $'
has 'HELP DEPARTMENT'
has '\texit\t0$'

# The first wave: three multiplications, all at the moment of the status line.
status="$(grep -P '\t RIGHT=0 WRONG=0 SCORE=0 $' log.txt | head -1 | cut -f1)"
first="$(grep -P '\ttext\t(16|88|160|232)\t32\t[123]\t1\t[ 0-9]{2}x_=\d+$' log.txt | cut -f1 |
    awk -v t="$status" '$1 == t' | wc -l)"
[ "$first" -eq 3 ] || fail "the first wave dropped $first problems"

# The idle shooter frames follow each other at about 70 passes a second.
frames="$(grep -P '\tpicture\t2[234]\t19\t161$' log.txt | cut -f1 |
    awk -v t="$status" '$1 > t + 100 && $1 <= t + 300' | wc -l)"
[ "$frames" -ge 130 ] && [ "$frames" -le 145 ] || fail "$frames idle frames in two seconds"
echo "vaders sim level 3: ok"
