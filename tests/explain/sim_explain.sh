#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Through zarnix-sim: the level menu from the main menu and from inside
# Zarnix Climber, and the explanation of the problem on screen. After each
# pop-up the game screen must come back pixel for pixel (PCX shots taken
# when the key was read and just after the screen was restored).
. "$(dirname "$0")/../support/sim_check.sh" "$@"

sim() {
    "$build/zarnix-sim" --seed 3 --keys "$here/sim_explain.keys" --until 60000 \
        --exe "$build/zarnix" "$@" -- /N
}

sim --log log.txt > /dev/null
has '\texit\t0$'

# Every problem drawn is 2 - 1, the only subtraction under the limit 2.
has '\ttext\t\d+\t\d+\t\d\t1\t 2 - 1 = \?$'
if grep -P '\ttext\t\d+\t\d+\t\d\t1\t \d+ - \d+ = \?$' log.txt | grep -vqP '\t 2 - 1 = \?$'; then
    fail "a problem above the limit 2"
fi

# The explanation in the Climber's words and the lesson of subtraction.
has '\tE  X  P  L  A  N  A  T  I  O  N  !$'
has '\ttext\t\d+\t56\t\d\t1\t 2 - 1 = \?$'      # the problem on screen, on row 8
has '\tWHAT DOES THIS EQUAL \?\?\?$'
has "\\tLET'S FIND OUT !!!\$"
has '\tTHERE IS 1 LEFT, SO 2 - 1 = 1$'
# The level menu shows the largest problems of 3 after the second visit.
has '\t   3 x 3 = 9  $'

# The key's time and the first restore of the saved screen after it.
restored_after() {
    awk -F'\t' -v key="$1" '
        $2 == "key" && $3 == key && !seen { seen = $1 }
        seen && $2 == "picture" && $3 == "13" && $1 > seen { print seen, $1; exit }' log.txt
}
shots=()
for key in x l; do
    read -r pressed restored < <(restored_after "$key")
    [ -n "${restored:-}" ] || fail "no restore after key $key"
    shots+=(--shot "$pressed:before-$key.pcx" --shot "$((restored + 50)):after-$key.pcx")
done
sim "${shots[@]}" > /dev/null
for key in x l; do
    cmp -s "before-$key.pcx" "after-$key.pcx" || fail "screen not restored after $key"
done

# Play goes on after the level menu: the balls and the climber move again.
read -r _ restored < <(restored_after l)
sim --shot "$((restored + 400)):later.pcx" > /dev/null
cmp -s after-l.pcx later.pcx && fail "the game did not go on after the level menu"
echo "explain sim: ok"
