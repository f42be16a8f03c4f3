#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Through zarnix-sim: the help page, opened from the main menu, draws its key
# lines from the bottom row up, each once, as it always has; the event log
# (and so every replay compared against it) depends on that order.
. "$(dirname "$0")/../support/sim_check.sh" "$@"

printf '500 SPACE\n+300 SPACE\n+300 "ANN" ENTER\n+500 H\n@"HELP DEPARTMENT" +10 ESC\n+300 Q\n+100 Y\n' > keys.txt
"$build/zarnix-sim" --keys keys.txt --until 6000 --log log.txt --exe "$build/zarnix" -- /N

has 'HELP DEPARTMENT$'
order=$(awk -F '\t' '$2 == "text" && $7 ~ /^. = / { printf "%s:%s ", $4, substr($7, 1, 1) }' log.txt)
expected="136:! 128:S 120:R 112:Q 104:O 96:L 88:H 80:G 72:D 64:C 56:B "
[ "$order" = "$expected" ] || fail "help lines drawn as '$order', not '$expected'"
