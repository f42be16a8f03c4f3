#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The answer record ZARNIX.CSV written by games played through zarnix-sim
# with /D.
#   answer_record.sh BUILD CASE
# CASE is one of:
#   climber  a wrong number knocked, then the right one after the walk back
#   pede     a right F, a wrong F and a wrong T in three runs; a wall is none
#   vaders   a wrong and a right shot, one into an empty column, one after a
#            pause
#   waiting  a problem that waits behind another in its column
#   level    the highest number lowered during play
#   shared   eight games firing into one folder at the same moment
#   full     a disk that fills up in the middle of a game
#   spreadsheet  the record opened by LibreOffice
#   formulas     names a spreadsheet would run, in LibreOffice and the report
# The seeds are chosen so that the first problems lie where each case needs.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
case_name="$2"

# The header as the game writes it, from its one place in the source.
header="$(perl -0ne 'print join "", /"([^"]*)"/g for /answerHeader\s*=\s*(.*?);/s' \
    "$here/../../answers/answer_columns.h")"
[[ "$header" == time,*,problem_id ]] || fail "no header in answers/answer_columns.h: $header"
clock='2026-12-21T14:03:07+01:00'

# The title, a new player NAME in roster slot SLOT (1..10), then the main
# menu item ITEM (1..3), its welcome page and Enter on its menu.
start_lines() {
    local name="$1" slot="$2" item="$3" downs="" i
    for ((i = 1; i < slot; i++)); do downs+=" DOWN"; done
    echo '500 SPACE'
    echo '+300 SPACE'
    echo "+300$downs \"$name\" ENTER"
    downs=""
    for ((i = 1; i < item; i++)); do downs+=" DOWN"; done
    echo "+500$downs ENTER"
    echo '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE'
    echo '+300 ENTER'
}

# Runs zarnix-sim with /D /N on keys.txt: play SEED UNTIL [MORE OPTIONS].
play() {
    local seed="$1" until="$2"
    shift 2
    "$build/zarnix-sim" --seed "$seed" --clock "$clock" --keys keys.txt --until "$until" \
        --log log.txt --exe "$build/zarnix" "$@" -- /D /N || fail "zarnix-sim ended with $?"
}

# ZARNIX.CSV holds exactly the header and the rows given, each closed by
# CR LF, the rows without their last field, the problem id.
expect_rows() {
    printf '%s\r\n' "$header" "$@" >expected.csv
    { head -n1 ZARNIX.CSV; tail -n +2 ZARNIX.CSV | sed 's/,[^,]*\r$/\r/'; } >rows.csv
    cmp -s expected.csv rows.csv || {
        diff <(cat -A expected.csv) <(cat -A rows.csv) >&2 || true
        fail "ZARNIX.CSV is not as expected"
    }
}

# The rows' problem ids as numbers from 1 in the order they first come: the
# tries at one problem share an id, two problems never do.
expect_problems() {
    local got
    got="$(tail -n +2 ZARNIX.CSV | sed 's/.*,\([^,]*\)\r$/\1/' |
        awk '!($0 in n) { n[$0] = ++k } { printf "%s%d", (NR > 1 ? " " : ""), n[$0] }')"
    [ "$got" = "$1" ] || fail "problems by id: $got, not $1"
}

# Seed 5 in Zarnixvaders: 7+_=10 drops into the shooter's column: 5 is too
# high, 3 is right and 9 flies into the empty column. 2+_=12 drops into
# column 4, reached by Left; the pause of five seconds and its tune do not
# count.
vaders_keys() {
    start_lines ANN 1 3
    echo '@"7+_=10" +100 5'
    echo '+100 3'
    echo '+100 9'
    echo '@"2+_=12" +50 LEFT'
    echo '+100 P'
    echo '+500 SPACE'
    echo '+100 0'
}

# Each row of a flat OpenDocument spreadsheet as TYPE:VALUE|TYPE:VALUE...
spreadsheet_cells() {
    perl -0ne '
        while (/<table:table-row\b(.*?)<\/table:table-row>/gs) {
            my $row = $1;
            my @cells;
            while ($row =~ /<table:table-cell\b([^>]*?)(?:\/>|>(.*?)<\/table:table-cell>)/gs) {
                my ($attributes, $body) = ($1, $2 // "");
                last if $attributes =~ /number-columns-repeated="(\d+)"/ && $1 > 100;
                my ($type) = $attributes =~ /office:value-type="(\w+)"/;
                my $value;
                if (($type // "") eq "float") {
                    ($value) = $attributes =~ /office:value="([^"]*)"/;
                } else {
                    ($value = $body) =~ s/<[^>]*>//g;
                    $value =~ s/^\s+|\s+$//g;
                    $value =~ s/&quot;/"/g;
                    $value =~ s/&apos;/\x27/g;
                    $value =~ s/&amp;/&/g;
                }
                push @cells, ($type // "empty") . ":" . $value;
            }
            print join("|", @cells), "\n";
        }' "$1"
}

case "$case_name" in
climber)
    # Seed 9: 5 + 1 with the 6 on the left of the second storey and 47 on
    # the left of the lowest one. Left at once and a jump at x 54 knocks
    # the 47. After the walk back, left again: out at the left edge, in at
    # the right, up through the hole, then right round to the 6. The
    # seconds count from the problem's first flash, 3.4 s before the
    # numbers hang, and run on through the burst and the walk back.
    {
        start_lines MARTA 1 1
        echo '@" 55" +43 LEFT'
        echo '+40 UP'
        echo '@"    " +44 LEFT'
        echo '+240 UP'
        echo '+10 RIGHT'
        echo '+310 UP'
        # The next problem: one bumped head and nothing knocked.
        echo '@" = ?" +900 UP'
    } >keys.txt
    play 9 8000
    has '\tYOU HIT THE WRONG ANSWER!$'
    has '\t   5 \+ 1 = 6  $'
    has '\tYOU BUMPED YOUR HEAD!$'
    expect_rows \
        '2026-12-21T14:03:33+01:00,MARTA,Climber,++++,12,5,+,1,6,5 + 1 = ?,47,0,5.9' \
        '2026-12-21T14:03:40+01:00,MARTA,Climber,++++,12,5,+,1,6,5 + 1 = ?,6,1,12.7'
    expect_problems '1 1'
    ;;
pede)
    # Seed 14: 8 + 5 = 15 is false and the snake meets the F; then the wall.
    # Seed 39: 10 + 5 = 15 is true and it meets the F. Seed 191: 7 + 4 = 14
    # is false and it meets the T. Seed 1: the wall at once, no answer.
    start_lines ANN 1 2 >keys.txt
    for seed in 14 39 191 1; do
        play "$seed" 4000
    done
    has 'YOUR ZARNIXPEDE RAN INTO THE WALL!$'
    expect_rows \
        '2026-12-21T14:03:34+01:00,ANN,Pede,++++,12,8,+,5,13,8 + 5 = 15,F,1,7.5' \
        '2026-12-21T14:03:37+01:00,ANN,Pede,++++,12,10,+,5,15,10 + 5 = 15,F,0,10.2' \
        '2026-12-21T14:03:35+01:00,ANN,Pede,++++,12,7,+,4,11,7 + 4 = 14,T,0,8.6'
    expect_problems '1 2 3'
    ;;
vaders)
    vaders_keys >keys.txt
    play 5 5000
    has 'WHAT ARE YOU SHOOTING AT \?\?\?$'
    has '\tkey\tP$'
    expect_rows \
        '2026-12-21T14:03:34+01:00,ANN,Vaders,++++,12,7,+,3,10,7+_=10,5,0,1.0' \
        '2026-12-21T14:03:35+01:00,ANN,Vaders,++++,12,7,+,3,10,7+_=10,3,1,2.0' \
        '2026-12-21T14:03:46+01:00,ANN,Vaders,++++,12,2,+,10,12,2+_=12,10,1,1.5'
    expect_problems '1 1 2'
    ;;
waiting)
    # Seed 5: 7+_=10 drops into the shooter's column at 26.8 s and 10+_=13
    # behind it at 36.8 s. 7+_=10 is shot a second later; 10+_=13 comes to
    # the bottom when it has gone to pieces, at 38.05 s, and is shot at
    # 39.81 s: its seconds run from the bottom, not from its drop.
    {
        start_lines ANN 1 3
        echo '@"10+_=13" +100 3'
        echo '+200 3'
    } >keys.txt
    play 5 5000
    expect_rows \
        '2026-12-21T14:03:44+01:00,ANN,Vaders,++++,12,7,+,3,10,7+_=10,3,1,11.0' \
        '2026-12-21T14:03:46+01:00,ANN,Vaders,++++,12,10,+,3,13,10+_=13,3,1,1.8'
    expect_problems '1 2'
    ;;
level)
    # Seed 5: 7+_=10, drawn with 12 as the highest number, is in the
    # shooter's column when L lowers it to 9; it is shot after the level
    # menu, whose time does not count, and 2+_=10, drawn with 9 at 46.8 s,
    # is shot a second after it drops into the same column.
    {
        start_lines ANN 1 3
        echo '@"7+_=10" +100 L'
        echo '+100 LEFT LEFT LEFT'
        echo '+100 SPACE'
        echo '+100 3'
        echo '+1700 8'
    } >keys.txt
    play 5 6000
    expect_rows \
        '2026-12-21T14:03:37+01:00,ANN,Vaders,++++,12,7,+,3,10,7+_=10,3,1,1.0' \
        '2026-12-21T14:03:54+01:00,ANN,Vaders,++++,9,2,+,8,10,2+_=10,8,1,1.0'
    expect_problems '1 2'
    ;;
shared)
    # Eight players in eight roster slots fire 25 wrong shots each at the
    # first problem, all at once into one folder: one header, and every
    # row whole and in the right form.
    for k in 1 2 3 4 5 6 7 8; do
        {
            start_lines "PLAYER$k" "$k" 3
            echo '@"7+_=10" +100 5'
            for ((i = 1; i < 25; i++)); do echo '+60 5'; done
        } >"keys$k.txt"
    done
    for k in 1 2 3 4 5 6 7 8; do
        "$build/zarnix-sim" --seed 5 --keys "keys$k.txt" --until 5000 \
            --exe "$build/zarnix" -- /D /N &
    done
    wait
    [ "$(head -n1 ZARNIX.CSV)" = "$header"$'\r' ] || fail "the header is not the first line"
    [ "$(grep -c '^time,' ZARNIX.CSV)" -eq 1 ] || fail "more than one header"
    row='^2000-01-01T10:00:\d\d\+00:00,PLAYER[1-8],Vaders,\+\+\+\+,12,7,\+,3,10,7\+_=10,5,0,\d+\.\d,[0-9a-f]{16}-1\r$'
    [ "$(tail -n +2 ZARNIX.CSV | grep -cvP "$row")" -eq 0 ] || fail "a row is torn or mixed"
    for k in 1 2 3 4 5 6 7 8; do
        [ "$(grep -c ",PLAYER$k," ZARNIX.CSV)" -eq 25 ] || fail "PLAYER$k does not have 25 rows"
    done
    # One problem each, shot at 25 times: eight problem ids.
    [ "$(tail -n +2 ZARNIX.CSV | sed 's/.*,//' | sort -u | wc -l)" -eq 8 ] ||
        fail "not one problem id for each player"
    ;;
full)
    # A disk of two 4 KiB pages, one for ZARNIX.SCO and one for ZARNIX.CSV,
    # as the data folder: the rows that do not fit are left out whole, each
    # with one line naming the file, and the game plays on to its end and
    # the quit.
    mkdir disk
    if ! mount -t tmpfs -o size=8k zarnix-answers disk 2>/dev/null; then
        echo "cannot mount a small disk here: skipped"
        exit 77
    fi
    trap 'umount disk; rm -rf "$work"' EXIT
    {
        start_lines ANN 1 3
        echo '@"7+_=10" +100 5'
        for ((i = 1; i < 60; i++)); do echo '+60 5'; done
        echo '@" PRESS P TO PRINT CERTIFICATE! " +100 SPACE'
        echo '+300 ESC'
        echo '+300 y'
        echo '+500 q'
        echo '+300 y'
    } >keys.txt
    "$build/zarnix-sim" --seed 5 --keys keys.txt --until 200000 --log log.txt \
        --exe "$build/zarnix" -- /D /N '/'"$(pwd | tr / '\\')\\disk" 2>err.txt ||
        { cat err.txt >&2; fail "zarnix-sim ended with $?"; }
    has '\texit\t0$'
    has 'G A M E    O V E R'
    rows="$(tail -n +2 disk/ZARNIX.CSV | wc -l)"
    [ "$rows" -gt 0 ] && [ "$rows" -lt 60 ] || fail "$rows rows written, not some of 60"
    [ "$(tail -c2 disk/ZARNIX.CSV | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "a torn last row"
    [ "$(tail -n +2 disk/ZARNIX.CSV | grep -cvP '^2000-.*,7\+_=10,5,0,\d+\.\d,[0-9a-f]{16}-1\r$')" -eq 0 ] ||
        fail "a torn row"
    failures="$(grep -c 'ZARNIX.CSV: No space left on device' err.txt || true)"
    [ "$failures" -eq $((60 - rows)) ] || fail "$failures lines for $((60 - rows)) rows left out"
    ;;
spreadsheet)
    # LibreOffice opens the record as it stands: the header as text, the
    # numbers as numbers, the quoted name whole.
    command -v soffice >/dev/null || { echo "no LibreOffice here: skipped"; exit 77; }
    vaders_keys >keys.txt
    play 5 5000
    start_lines "O'HARA, BO" 2 2 >keys.txt
    play 14 4000
    soffice -env:UserInstallation="file://$work/office" --headless --convert-to fods \
        ZARNIX.CSV >office.txt 2>&1 || { cat office.txt >&2; fail "soffice ended with $?"; }
    s='string:' f='float:'
    {
        echo "$s${header//,/|$s}"
        echo "${s}2026-12-21T14:03:34+01:00|${s}ANN|${s}Vaders|${s}++++|${f}12|${f}7|${s}+|${f}3|${f}10|${s}7+_=10|${f}5|${f}0|${f}1|${s}ID"
        echo "${s}2026-12-21T14:03:35+01:00|${s}ANN|${s}Vaders|${s}++++|${f}12|${f}7|${s}+|${f}3|${f}10|${s}7+_=10|${f}3|${f}1|${f}2|${s}ID"
        echo "${s}2026-12-21T14:03:46+01:00|${s}ANN|${s}Vaders|${s}++++|${f}12|${f}2|${s}+|${f}10|${f}12|${s}2+_=12|${f}10|${f}1|${f}1.5|${s}ID"
        echo "${s}2026-12-21T14:03:34+01:00|${s}O'HARA, BO|${s}Pede|${s}++++|${f}12|${f}8|${s}+|${f}5|${f}13|${s}8 + 5 = 15|${s}F|${f}1|${f}7.5|${s}ID"
    } >expected.txt
    # The problem ids stay text.
    diff expected.txt <(spreadsheet_cells ZARNIX.fods | sed -E 's/[|]string:[0-9a-f]{16}-[0-9]+$/|string:ID/') ||
        fail "the spreadsheet's cells"
    ;;
formulas)
    # Names that begin as formulas do: LibreOffice shows each as text, with
    # the apostrophe in front that keeps it from running, and the report
    # reads the name as it was typed.
    command -v soffice >/dev/null || { echo "no LibreOffice here: skipped"; exit 77; }
    names=('=1+2' '@SUM(A1)' '-A' '+7' "'=2")
    for k in "${!names[@]}"; do
        start_lines "${names[$k]}" $((k + 1)) 2 >keys.txt
        play 14 4000
    done
    soffice -env:UserInstallation="file://$work/office" --headless --convert-to fods \
        ZARNIX.CSV >office.txt 2>&1 || { cat office.txt >&2; fail "soffice ended with $?"; }
    grep -q 'table:formula' ZARNIX.fods && fail "LibreOffice ran a formula of the record"
    for k in "${!names[@]}"; do
        [ "$(spreadsheet_cells ZARNIX.fods | sed -n "$((k + 2))p" | cut -d'|' -f2)" = "string:'${names[$k]}" ] ||
            fail "LibreOffice shows ${names[$k]} as $(spreadsheet_cells ZARNIX.fods | sed -n "$((k + 2))p" | cut -d'|' -f2)"
    done
    "$build/zarnix-report" -o page.html . >/dev/null || fail "zarnix-report failed"
    shown=$(grep -o '<tr><td class="name">[^<]*</td>' page.html | sed 's/<[^>]*>//g' |
        sed "s/&#39;/'/g; s/&amp;/\&/g")
    [ "$shown" = "$(printf '%s\n' "${names[@]}" | sort)" ] || fail "the report shows: $shown"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "answer record $case_name: ok"
