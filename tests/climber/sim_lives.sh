#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays Zarnix Climber with zarnix-sim until the lives are gone and checks the
# event log: three bumped heads on the same problem, the walk back after the
# first two, the solved problem, the match score refused, the game-over screen
# and the Climber menu after it.
. "$(dirname "$0")/../support/sim_check.sh" "$@"

"$build/zarnix-sim" --seed 9 --keys "$here/sim_lives.keys" --until 40000 --log log.txt \
    --shot 7600:over.png --exe "$build/zarnix"

# The strings drawn, one a line, with their time first.
cut -f1,2,7 log.txt | awk -F'\t' '$2 == "text" { print $1 "\t" $3 }' >texts.txt
first() { grep -m1 -P "\t$1\$" texts.txt | cut -f1 || true; }
firstLine() { grep -n -m1 -P "\t$1\$" texts.txt | cut -d: -f1 || true; }
before() {
    local a b
    a="$(firstLine "$1")"
    b="$(firstLine "$2")"
    [ -n "$a" ] || fail "never drawn: $1"
    [ -n "$b" ] || fail "never drawn: $2"
    [ "$a" -lt "$b" ] || fail "'$1' should come before '$2'"
}

[ "$(grep -cP '\tYOU BUMPED YOUR HEAD!$' texts.txt)" -eq 3 ] || fail "three bumped heads"
before 'SCORE=0 LEVEL=1 LIVES=3' 'YOU BUMPED YOUR HEAD!'
before 'YOU BUMPED YOUR HEAD!' 'SCORE=0 LEVEL=1 LIVES=2'
before 'SCORE=0 LEVEL=1 LIVES=2' 'SCORE=0 LEVEL=1 LIVES=1'
before 'SCORE=0 LEVEL=1 LIVES=1' 'SCORE=0 LEVEL=1 LIVES=0'

# One problem all along: a lost life keeps it.
[ "$(grep -P '\t \d+ \+ \d+ = \?$' texts.txt | cut -f2 | sort -u | wc -l)" -eq 1 ] ||
    fail "the problem changed after a lost life"

# The message line is blanked at the end of each walk back; the last life
# has none.
blanks="$(printf '%32s' '')"
awk -F'\t' -v b="$blanks" '$2 == "text" && $3 == 32 && $4 == 176 && $7 == b { print $1 }' \
    log.txt >walks.txt
[ "$(wc -l <walks.txt)" -eq 2 ] || fail "two walks back"
between() {
    [ "$1" -gt "$(first "$2")" ] && [ "$1" -lt "$(first "$3")" ] || fail "$4"
}
between "$(sed -n 1p walks.txt)" 'SCORE=0 LEVEL=1 LIVES=2' 'SCORE=0 LEVEL=1 LIVES=1' \
    "the first walk back follows the first lost life"
between "$(sed -n 2p walks.txt)" 'SCORE=0 LEVEL=1 LIVES=1' 'SCORE=0 LEVEL=1 LIVES=0' \
    "the second walk back follows the second lost life"

before 'SCORE=0 LEVEL=1 LIVES=0' '   \d+ \+ \d+ = \d+  '
before '   \d+ \+ \d+ = \d+  ' 'M A T C H    S C O R E'
grep -qP '\t>> OO$' texts.txt || fail "a score of 0 shows >> OO"
sorry="$(first 'SORRY, ANN!')"
[ -n "$sorry" ] || fail "no SORRY, ANN!"
[ "$(awk -F'\t' -v t="$sorry" '$1 <= t && $2 ~ / <<$/ { s = $2 } END { print s }' texts.txt)" \
    = '5O <<' ] || fail "the cycle stopped on 5O"
before 'SORRY, ANN!' '  NO MATCH THIS TIME  '
! grep -q 'HOORAY' texts.txt || fail "no extra life"
! grep -q 'CLIMBER HIGH SCORES' texts.txt || fail "a score of 0 enters no table"

before '  NO MATCH THIS TIME  ' 'SCORE = 0'
before 'SCORE = 0' 'PRINT CERTIFICATE!'
over="$(first 'PRINT CERTIFICATE!')"
awk -F'\t' -v t="$over" '$1 > t && $2 == "picture" && $3 == 18 { found = 1 } END { exit !found }' \
    log.txt || fail "the Climber menu after the game-over screen"
grep -qP '\texit\t0$' log.txt || fail "the program ends with status 0"
[ -s over.png ] || fail "no screen shot"
echo "climber sim lives: ok"
