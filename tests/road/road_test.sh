#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One whole game of Zarnix Climber with the database option, played through
# zarnix-sim in an empty folder: the title, a new player on the roster, the
# main menu, the welcome page, the Climber menu, one problem solved by
# steering the climber, the three lives lost, the match score refused, the
# high-score table, the certificate from the game-over screen and the way
# out. Checks the event log, ZARNIX.SCO and ZARNIX.DAT.
. "$(dirname "$0")/../support/sim_check.sh" "$@"

name=MARTA
"$build/zarnix-sim" --seed 9 --keys "$here/road.keys" --until 40000 --log log.txt \
    --exe "$build/zarnix" -- /D

# The strings drawn, one a line, with their time first.
awk -F'\t' '$2 == "text" { print $1 "\t" $7 }' log.txt >texts.txt
lineOf() { grep -n -m1 -P "\t$1\$" texts.txt | cut -d: -f1 || true; }
# The first line matching $2 that comes after line $1 of texts.txt.
lineAfter() {
    awk -v n="$1" 'NR > n' texts.txt | grep -n -m1 -P "\t$2\$" | cut -d: -f1 |
        awk -v n="$1" '{ print $1 + n }' || true
}
# The drawn strings given come in this order, each after the one before.
inOrder() {
    local at=0 next
    for text in "$@"; do
        next="$(lineAfter "$at" "$text")"
        [ -n "$next" ] || fail "not drawn after the text before it: $text"
        at="$next"
    done
}
timeOfLine() { sed -n "${1}p" texts.txt | cut -f1; }

# The game: one problem solved for 20 points on the second storey, then the
# three lives gone on the next problem.
inOrder 'SCORE=0 LEVEL=1 LIVES=3' ' 5 \+ 1 = \?' '   5 \+ 1 = 6  ' 'SCORE=20 LEVEL=1 LIVES=3' \
    'SCORE=20 LEVEL=1 LIVES=2' 'SCORE=20 LEVEL=1 LIVES=1' 'SCORE=20 LEVEL=1 LIVES=0'
! grep -qP '\tSCORE=0 LEVEL=1 LIVES=2$' texts.txt || fail "a life lost before the problem was solved"

# The match score refused, then the table with the new line marked, then the
# game-over screen.
grep -qP '\t>> 20$' texts.txt || fail "a score of 20 shows >> 20"
inOrder '5O <<' "SORRY, $name!" '  NO MATCH THIS TIME  ' 'ZARNIX CLIMBER HIGH SCORES' \
    "\\\\xB4 $name {19}20 \\\\xBB" 'PRESS SPACEBAR TO CONTINUE' 'SCORE = 20' 'PRINT CERTIFICATE!'
! grep -q 'HOORAY' texts.txt || fail "no extra life"

# Both files written when the game was recorded, between the refused match
# and the table.
noMatch="$(timeOfLine "$(lineOf '  NO MATCH THIS TIME  ')")"
table="$(timeOfLine "$(lineOf 'ZARNIX CLIMBER HIGH SCORES')")"
for file in ZARNIX.SCO ZARNIX.DAT; do
    awk -F'\t' -v f="$file" -v a="$noMatch" -v b="$table" \
        '$2 == "file" && $3 == f && $1 >= a && $1 <= b { found = 1 } END { exit !found }' \
        log.txt || fail "$file written when the game was recorded"
done

# P on the game-over screen: the instruction page, then the certificate with
# the name and the score.
over="$(lineOf 'PRINT CERTIFICATE!')"
inOrder 'PRINT CERTIFICATE!' 'THE CERTIFICATE SCREEN' 'TO EXIT FROM' "$name" 'SCORE = 20' \
    '\+ \+ ADDITION \+ \+' 'JANUARY 1, 2000'
closed="$(awk -F'\t' -v t="$(timeOfLine "$over")" \
    '$1 > t && $2 == "key" && $3 == "ENTER" { print $1; exit }' log.txt)"
[ -n "$closed" ] || fail "the certificate was not closed"

# Then the Climber menu, the main menu and the end.
awk -F'\t' -v t="$closed" '$1 > t && $2 == "picture" && $3 == 18 { found = 1 } END { exit !found }' \
    log.txt || fail "the Climber menu after the game-over screen"
[ "$(tail -n1 log.txt | cut -f2-)" = "$(printf 'exit\t0')" ] || fail "the program ends with status 0"

# ZARNIX.SCO: 1200 bytes, the name nowhere in plain text, but in roster slot
# 1 (offset 100) and in entry 1 of the Climber table (offset 300) under the
# same two addends, one for the bytes at even offsets and one for the odd.
[ "$(stat -c %s ZARNIX.SCO)" -eq 1200 ] || fail "ZARNIX.SCO is 1200 bytes"
! grep -q "$name" ZARNIX.SCO || fail "the name stands in ZARNIX.SCO as plain text"
bytesAt() { od -An -v -tu1 -j "$1" -N "$2" ZARNIX.SCO | tr -s ' ' '\n' | grep .; }
codesOf() { printf '%s' "$1" | od -An -v -tu1 | tr -s ' ' '\n' | grep .; }
slot="$(printf '%-16s....' "$name")"
entry="$(printf '%-20s%10s' "$name" 20)"
addends="$( (paste <(bytesAt 100 20) <(codesOf "$slot") | awk '{ print (NR - 1) % 2, $1 - $2 }'
    paste <(bytesAt 300 30) <(codesOf "$entry") | awk '{ print (NR - 1) % 2, $1 - $2 }') |
    sort -u)"
[ "$(wc -l <<<"$addends")" -eq 2 ] ||
    fail "roster slot 1 and table entry 1 do not unscramble to $name with two addends"
[ "$(cut -d' ' -f2 <<<"$addends" | sort -u)" != 0 ] || fail "ZARNIX.SCO is not scrambled"

# ZARNIX.DAT: the seven head lines and one record, every line ending in CR LF.
[ "$(grep -c $'\r$' ZARNIX.DAT)" -eq "$(wc -l <ZARNIX.DAT)" ] || fail "every line ends in CR LF"
[ "$(tail -c2 ZARNIX.DAT | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "the last line ends in CR LF"
tr -d '\r' <ZARNIX.DAT >dat.txt
[ "$(wc -l <dat.txt)" -eq 10 ] || fail "ZARNIX.DAT holds the head and one record"
{
    echo
    echo 'Zarnix Version 3.6 Database File'
    printf '%032d\n' 0 | tr 0 -
    echo
    echo 'Use the DOS "DEL" command to delete this file, then run the program'
    echo 'with the "/D" command line parameter to create a new database file.'
    printf '%067d\n' 0 | tr 0 -
    echo
    printf 'Player = %-18sScore =%-18s  Game = %-15s\n' "$name" ' 20' 'ZARNIX CLIMBER'
} >expected.txt
diff expected.txt <(head -n9 dat.txt) || fail "the head and the player line of ZARNIX.DAT"
sed -n 10p dat.txt |
    grep -qxP '  Date = 01-01-2000   Time = 10:\d\d AM  Problem Types = \+\+\+\+  HighNum = 12' ||
    fail "the date line of ZARNIX.DAT"
echo "road climber game: ok"
