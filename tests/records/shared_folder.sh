#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Eight games in one folder edit eight roster slots at the same moment;
# every name must be in ZARNIX.SCO afterwards, as a ninth run shows.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
for k in 1 2 3 4 5 6 7 8; do
    downs=""
    for ((i = 1; i < k; i++)); do downs+=" DOWN"; done
    printf '500 SPACE\n+300 SPACE\n+300%s "PLAYER%d" ENTER\n' "$downs" "$k" > "keys$k.txt"
done
for k in 1 2 3 4 5 6 7 8; do
    "$build/zarnix-sim" --keys "keys$k.txt" --until 1400 --exe "$build/zarnix" -- /N &
done
wait
printf '500 SPACE\n+300 SPACE\n' > look.txt
"$build/zarnix-sim" --keys look.txt --until 1400 --log log.txt --exe "$build/zarnix" -- /N
for k in 1 2 3 4 5 6 7 8; do
    has "PLAYER$k"
done
