#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Practise my facts" (/P) through zarnix-sim with a prepared ZARNIX.CSV.
#   practise.sh BUILD CASE
# CASE is one of:
#   share   over many seeded Vaders games, the share of ANN's three facts to
#           practise among the problems, with /P and without
#   menu    only problems of the menu's operators and highest number
#   leaves  a fact answered right and quickly leaves the list in the game,
#           and the report tells that it left
#   games   the Climber and Zarnixpede draw from the list too
#   plain   a player with nothing to practise plays as without /P; the
#           title says so once
. "$(dirname "$0")/../support/sim_check.sh" "$@"
case_name="$2"

header='time,player,game,operators,highest_number,a,op,b,result,shown,response,correct,seconds'
clock='2026-12-21T14:00:00'
# A Vaders problem as it drops into a column, its text the string.
dropped='^\d+\ttext\t\d+\t32\t\d\t1\t[ \d]+[-+x/]_=\d+$'

# ANN's answers of a week before: each fact A OP B = C wrong three times
# (or with its answers as given, one per letter: W wrong, Q right and
# quick), in the Vaders.
answers() {
    local a="$1" op="$2" b="$3" c="$4" tries="${5:-WWW}" k
    for ((k = 0; k < ${#tries}; k++)); do
        local right=0 response=$((b + 1))
        [ "${tries:k:1}" = Q ] && right=1 response="$b"
        echo "2026-12-14T09:00:0$k+00:00,ANN,Vaders,++++,12,$a,$op,$b,$c,$a${op}_=$c,$response,$right,2.0"
    done
}

prepare() {
    { echo "$header"; "$@"; } | sed 's/$/\r/' >prepared.csv
}

# The title, the new player ANN, keys LEVEL in the main menu, the Vaders,
# its welcome page and level 1 of MENU_DOWNS downs on its menu.
keys() {
    local level="$1" menu="$2"
    echo '500 SPACE'
    echo '+300 SPACE'
    echo '+300 "ANN" ENTER'
    [ -n "$level" ] && echo "$level"
    echo '+500 DOWN DOWN ENTER'
    echo '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE'
    echo "+200$menu ENTER"
}

# Runs a game without a shot from a fresh copy of prepared.csv:
# game SEED LOG [ZARNIX ARGUMENTS]; the problems dropped go to LOG.problems.
game() {
    local seed="$1" log="$2"
    shift 2
    rm -f ZARNIX.SCO ZARNIX.DAT ZARNIX.LOG
    cp prepared.csv ZARNIX.CSV
    "$build/zarnix-sim" --seed "$seed" --clock "$clock" --keys keys.txt --until 30000 \
        --log "$log" --exe "$build/zarnix" -- /N "$@" || fail "zarnix-sim ended with $?"
    { grep -P "$dropped" "$log" || true; } | cut -f7 | tr -d ' ' >"$log.problems"
}

# The share of lines of FILE that are one of the PROBLEMS, as a fraction.
share() {
    local file="$1"
    shift
    awk -v list="$*" 'BEGIN { n = split(list, p, " "); for (i = 1; i <= n; i++) hit[p[i]] = 1 }
        { total++; if ($0 in hit) hits++ }
        END { printf "%.4f %d %d\n", hits / total, hits, total }' "$file"
}

# True when A is within TOLERANCE of B.
near() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { exit !(a - b <= t && b - a <= t) }'
}

case "$case_name" in
share)
    # Addition up to 12: at random a fact comes up once in 144 problems, so
    # three facts 3/144 of the time; with /P two problems in three are one
    # of them and the third at random: 2/3 + 1/3 x 3/144 = 0.6736.
    prepare eval 'answers 7 + 8 15; answers 9 + 4 13; answers 5 + 6 11'
    keys "" "" >keys.txt
    : >with.problems
    : >without.problems
    for seed in $(seq 1 40); do
        game "$seed" with.txt /D /P
        cat with.txt.problems >>with.problems
        game "$seed" without.txt /D
        cat without.txt.problems >>without.problems
    done
    read -r with hits total < <(share with.problems 7+_=15 9+_=13 5+_=11)
    read -r without hits0 total0 < <(share without.problems 7+_=15 9+_=13 5+_=11)
    echo "with /P: $hits of $total problems ($with), expected 0.6736"
    echo "without /P: $hits0 of $total0 problems ($without), expected 0.0208"
    near "$with" 0.6736 0.04 || fail "the share with /P is $with"
    near "$without" 0.0208 0.02 || fail "the share without /P is $without"
    # Each of the three gets its part of the list's share.
    for fact in 7+_=15 9+_=13 5+_=11; do
        read -r part _ < <(share with.problems "$fact")
        near "$part" 0.2245 0.04 || fail "$fact comes up $part of the time"
    done
    ;;
menu)
    # Weak facts of every kind; the menu: addition, highest number 6. Only
    # 3 + 2 = 5 of them lies within it, and every problem does.
    prepare eval 'answers 12 x 11 132; answers 9 + 8 17; answers 3 + 2 5; answers 5 - 4 1'
    keys '+500 L
@"PRESS SPACEBAR WHEN FINISHED" +50 LEFT LEFT LEFT LEFT LEFT LEFT
+100 SPACE' "" >keys.txt
    : >all.problems
    for seed in 1 2 3 4 5 6 7 8; do
        game "$seed" log.txt /D /P
        cat log.txt.problems >>all.problems
    done
    outside="$(grep -cvP '^[1-6]\+_=([2-9]|1[0-2])$' all.problems || true)"
    [ "$outside" -eq 0 ] || fail "$outside problems outside the menu: $(grep -vP '^[1-6]\+' all.problems | head -3)"
    while IFS=+ read -r a rest; do
        missing=$((${rest#_=} - a))
        [ "$missing" -ge 1 ] && [ "$missing" -le 6 ] || fail "$a+$rest needs $missing"
    done <all.problems
    read -r part hits total < <(share all.problems 3+_=5)
    echo "3 + 2 = 5: $hits of $total problems ($part)"
    near "$part" 0.6759 0.06 || fail "3 + 2 = 5 comes up $part of the time"
    ;;
leaves)
    # 7 + 8 = 15: wrong three times, then right and quick once. Seed 2 drops
    # it first into the shooter's column, where 8 is shot at once: right
    # and quick a second time in a row, so it leaves the list and comes up
    # no more often than at random.
    prepare answers 7 + 8 15 WWWQ
    { keys "" ""; echo '@" 7+_=15" +50 8'; } >keys.txt
    game 2 log.txt /D /P
    [ "$(head -n1 log.txt.problems)" = "7+_=15" ] || fail "the first problem is not 7 + 8"
    tail -n1 ZARNIX.CSV | grep -qE ',7,\+,8,15,7\+_=15,8,1,0\.5,[0-9a-f]{16}-[0-9]+.$' ||
        fail "no quick right answer"
    [ "$(tail -n +2 log.txt.problems | grep -c '^7+_=15$' || true)" -le 1 ] ||
        fail "7 + 8 still comes up: $(tr '\n' ' ' <log.txt.problems)"
    mkdir before after
    cp prepared.csv before/ZARNIX.CSV
    "$build/zarnix-report" -o before.html before >/dev/null && cp ZARNIX.CSV after/ZARNIX.CSV
    "$build/zarnix-report" -o after.html after >/dev/null
    grep -q '7 + 8 = 15' <(sed -n '/id="practise-1"/,/<\/table>/p' before.html) ||
        fail "7 + 8 = 15 is not to practise before"
    grep -q '7 + 8 = 15' <(sed -n '/id="practise-1"/,/<\/table>/p' after.html) &&
        fail "7 + 8 = 15 is still to practise after"
    grep -q 'class="left-practise"><b>Left the practise list since 14 Dec 2026:</b> 7 + 8 = 15\.' \
        after.html || fail "the report does not say that 7 + 8 = 15 left the list"
    ;;
games)
    # The first problem of twelve seeded games of each: 7 + 8 most of the
    # time with /P, hardly ever without.
    prepare answers 7 + 8 15
    for item in 1 2; do
        keys "" "" | sed "s/^+500 DOWN DOWN ENTER$/+500$([ $item = 2 ] && echo ' DOWN') ENTER/" >keys.txt
        for practise in /P ""; do
            sevens=0
            for seed in $(seq 1 12); do
                game "$seed" log.txt /D $practise
                first="$(grep -oP '\ttext\t\d+\t\d+\t\d\t\d\t\K ?\d+ [-+x/] \d+ = (\?|\d+)$' log.txt |
                    head -n1)"
                [ -n "$first" ] || fail "game $item, seed $seed: no problem shown"
                [[ $first == " 7 + 8 = "* ]] && sevens=$((sevens + 1))
            done
            echo "game $item ${practise:-without /P}: 7 + 8 first in $sevens of 12"
            if [ -n "$practise" ]; then
                [ "$sevens" -ge 6 ] || fail "game $item: 7 + 8 first in only $sevens of 12"
            else
                [ "$sevens" -le 1 ] || fail "game $item: 7 + 8 first in $sevens of 12 without /P"
            fi
        done
    done
    ;;
plain)
    # A new name, no record, /P without /D: the very run of a game without
    # /P, but for one notice line.
    # same_run SEED NOTICE ZARNIX-ARGUMENTS: the run with /P added.
    same_run() {
        local seed="$1" notice="$2"
        shift 2
        game "$seed" plain.txt "$@"
        game "$seed" practise.txt "$@" /P
        grep -vP '\tnotice\t' practise.txt >practise-only.txt
        cmp -s plain.txt practise-only.txt || { diff plain.txt practise-only.txt | head -5 >&2; fail "seed $seed, $notice: /P changes the run"; }
        [ "$(grep -cP "\tnotice\t$notice\$" practise.txt)" -eq 1 ] || fail "not once: $notice"
    }
    prepare answers 7 + 8 15
    keys "" "" | sed 's/"ANN"/"BEN"/' >keys.txt
    same_run 3 'Practise my facts: nothing to practise yet for BEN' /D
    keys "" "" >keys.txt
    same_run 4 'Practise my facts: no answers are kept without /D'
    prepare true
    same_run 5 'Practise my facts: nothing to practise yet for ANN' /D
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "practise $case_name: ok"
