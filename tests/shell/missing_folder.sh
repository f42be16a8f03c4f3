#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A /\ folder that is not there is said once as the game starts: one line on
# standard error and a fileerror event; a folder that is there says nothing.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
dos=$(tr / '\\' <<<"$work")
"$build/zarnix-sim" --until 3000 --log log.txt --exe "$build/zarnix" -- "/$dos\\gone\\" /N 2>err.txt
[ "$(cat err.txt)" = "zarnix: the folder $dos\\gone\\ ($work/gone/) does not exist" ] ||
    fail "standard error: $(cat err.txt)"
[ "$(grep -c $'\tfileerror\t' log.txt)" = 1 ] || fail "not one fileerror event"
has "^0\tfileerror\t$work/gone/\tthe folder does not exist$"

mkdir there
"$build/zarnix-sim" --until 3000 --log log.txt --exe "$build/zarnix" -- "/$dos\\there\\" /N 2>err.txt
[ ! -s err.txt ] || fail "a folder that is there: $(cat err.txt)"
! grep -q $'\tfileerror\t' log.txt || fail "a folder that is there gives a fileerror"
echo "missing folder: ok"
