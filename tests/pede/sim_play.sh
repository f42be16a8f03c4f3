#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays Zarnixpede through zarnix-sim and checks the event log.
#   sim_play.sh BUILD CASE [SHOTS]
# CASE is one of:
#   wall   a snake left alone at speed 1, and at speed 5 with a reverse key
#   turns  a turn up reaches the top wall sooner; a U-turn runs into itself
#   bonus  the bonus block in the snake's row, with its spiral
#   score  the right block, the count, the table, the final screen, the quit
# With SHOTS (an absolute folder) the screens worth looking at go there.
# The seeds are chosen so that the first blocks lie where each case needs.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
case_name="$2"
shots="${3:-}"
lacks() { ! grep -qP "$1" log.txt || fail "unexpected log line: $1"; }
first_time() { grep -P "$1" log.txt | head -1 | cut -f1; }
last_field() { grep -P "$1" log.txt | tail -1 | cut -f7; }

# The title, the player ANN, the second main-menu item, the welcome page;
# then MENU_KEYS on the Pede menu, Enter, and PLAY_LINES.
play() {
    local seed="$1" menu_keys="$2" play_lines="$3"
    shift 3
    {
        echo '500 SPACE'
        echo '+300 SPACE'
        echo '+300 "ANN" ENTER'
        echo '+500 DOWN'
        echo '+100 ENTER'
        echo '@"PRESS SPACEBAR TO CONTINUE" +100 SPACE'
        [ -z "$menu_keys" ] || echo "+300 $menu_keys"
        echo '+300 ENTER'
        printf '%b\n' "$play_lines"
    } >keys.txt
    "$build/zarnix-sim" --seed "$seed" --keys keys.txt --log log.txt --exe "$build/zarnix" \
        "$@" || fail "zarnix-sim ended with status $?"
}

equation='\ttext\t\d+\t176\t\d\t1\t \d+ [-+x/] \d+ = \d+$'
wall='YOUR ZARNIXPEDE RAN INTO THE WALL!$'

# The first tick starts 100 hundredths after the equation; the crash comes
# on tick n after n - 1 whole ticks and the first delay of the last one.
expect_crash_after() {
    local ticks="$1" speed="$2" message="$3" extra="${4:-0}"
    local tick=$((19 - 2 * speed + 1))
    local start crash
    start="$(first_time "$equation")"
    crash="$(first_time "$message")"
    [ -n "$start" ] || fail "no equation line"
    [ -n "$crash" ] || fail "no crash: $message"
    local expected=$((start + 100 + (ticks - 1) * tick + tick - 1 + extra))
    [ "$crash" -eq "$expected" ] ||
        fail "$message at $crash, expected $expected ($ticks ticks at speed $speed)"
}

# A game without a right choice: no count, score 0, no table, no file.
expect_no_record() {
    local crash
    crash="$(first_time 'RAN INTO|SORRY')"
    lacks 'LENGTH'
    lacks 'ZARNIXPEDE HIGH SCORES'
    has '\ttext\t\d+\t176\t\d\t1\tSCORE = 0$'
    has '\ttext\t\d+\t184\t\d\t1\tSPACEBAR=CONTINUE  P=PRINT CERTIF!$'
    ! awk -F'\t' -v t="$crash" '$1 >= t && $2 == "file"' log.txt | grep -q . ||
        fail "a file was written after the crash"
}

quit_lines='@"SPACEBAR=CONTINUE" +300 SPACE\n+300 ESC\n+300 y\n+500 q\n+300 y'

case "$case_name" in
wall)
    # From x code 6 the head reaches the right wall (x code 62) on tick 56.
    play 1 "" "$quit_lines" --until 20000
    expect_crash_after 56 1 "$wall"
    # The rising tone of each step: 3 x length + 200 Hz, 10 cells at most.
    for hz in 218 221 224 227 230; do
        has "\\tnote\\t$hz\\t"
    done
    lacks '\tnote\t233\t'
    expect_no_record
    has '\texit\t0$'
    play 1 "RIGHT RIGHT RIGHT RIGHT" '@" = " +50 LEFT\n'"$quit_lines" --until 20000 -- /N
    expect_crash_after 56 5 "$wall"
    has '\texit\t0$'
    ;;
turns)
    # Up from y code 20: the top wall (y code 5) on tick 15.
    play 1 "" '@" = " +50 UP\n'"$quit_lines" --until 20000 -- /N
    expect_crash_after 15 1 "$wall"
    has '\texit\t0$'
    # Up, left, down on three ticks: back onto the body on tick 3.
    play 1 "" '@" = " +50 UP LEFT DOWN\n'"$quit_lines" --until 20000 -- /N
    expect_crash_after 3 1 'YOUR ZARNIXPEDE RAN INTO ITSELF!$'
    expect_no_record
    ;;
bonus)
    # The spiral's 28 strokes of 10 and its two waits of 50 delay the wall.
    play 189 "" "$quit_lines" --until 20000 ${shots:+--shot 2790:"$shots/pede-spiral.png"} -- /N
    has '\ttext\t\d+\t184\t\d\t1\t  YOU HIT THE BONUS BLOCK !!!!  $'
    expect_crash_after 56 1 "$wall" 380
    ;;
score)
    # The first equation is false and the F lies ahead: the right choice.
    play 14 "" '@" HIGH SCORES" +800 SPACE\n'"$quit_lines" --until 20000 \
        ${shots:+--shot 3500:"$shots/pede-crash.png" --shot 3860:"$shots/pede-count.png"} \
        ${shots:+--shot 5000:"$shots/pede-final.png"} -- /N
    has '\ttext\t\d+\t176\t\d\t1\t 8 \+ 5 = 15$'
    has "$wall"
    length="$(last_field '\tLENGTH \d+ x SPEED 1 x SKILL 1$' | grep -oP '^LENGTH \K\d+')"
    count_score="$(last_field '\ttext\t\d+\t184\t1\t1\tSCORE = \d+$')"
    final_score="$(last_field '\ttext\t\d+\t176\t\d\t1\tSCORE = \d+$')"
    [ "$count_score" = "SCORE = $length" ] || fail "count ends on '$count_score', length $length"
    [ "$final_score" = "SCORE = $length" ] || fail "final '$final_score', length $length"
    has "ANN {2,}$length\\b"
    awk -F'\t' -v t="$(first_time "$wall")" '$1 >= t && $2 == "file"' log.txt | grep -q . ||
        fail "the score file was not written after the game"
    has '\texit\t0$'
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "pede sim $case_name: ok"
