#!/usr/bin/env bash
# docreader in a real terminal: tmux runs it at 80 x 25 (and at other
# sizes), keys go in with send-keys and the screen is read with
# capture-pane.
set -euo pipefail
trap 'echo "terminal_check.sh: failed at line $LINENO"' ERR
reader=$1 work=$2
manual=$(dirname "$0")/../../docreader/manual.txt
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
# Each run gets a tmux server of its own, so that none races with the
# shutdown of the one before.
runs=0
socket="docreader-check-$$-0"
t() { tmux -L "$socket" "$@"; }
stop_servers() {
  for n in $(seq 0 "$runs"); do tmux -L "docreader-check-$$-$n" kill-server 2>/dev/null || true; done
}
trap stop_servers EXIT

fail() { echo "FAIL: $*"; [ -f "$work/screen" ] && cat "$work/screen"; exit 1; }

# Runs docreader in a new session of the given size; its exit status goes
# to $work/status once it ends.
start() {
  rm -f "$work/status"
  t kill-server 2>/dev/null || true
  runs=$((runs + 1))
  socket="docreader-check-$$-$runs"
  t -f /dev/null new-session -d -s reader -x "$1" -y "$2" \
    "trap '' INT; TERM=screen-256color '$reader'; echo \$? > '$work/status'; sleep 30"
  t set-option -g window-size manual
}
screen() { t capture-pane -p -t reader > "$work/screen"; }
keys() { t send-keys -t reader "$@"; sleep 0.2; }
wait_for() {
  for _ in $(seq 50); do
    screen
    grep -q "$1" "$work/screen" && return 0
    sleep 0.1
  done
  fail "never saw: $1"
}
wait_status() {
  for _ in $(seq 50); do
    [ -s "$work/status" ] && { cat "$work/status"; return; }
    sleep 0.1
  done
  fail "docreader did not end"
}

# Record r of the manual: records 0, 1 and 658 are empty, r = 2..657 is
# line r - 1 of manual.txt.
record() { if [ "$1" -lt 2 ] || [ "$1" -gt 657 ]; then echo; else sed -n "$(($1 - 1))p" "$manual"; fi; }

title='                      Zarnix Math Games V3.6 Documentation'
help='    Press Up, Down, PageUp, PageDown, Home, or End to move, or Esc to exit!'

# The screen when record $1 stands in row 2: the fixed rows, the 23 lines
# from column 4, nothing to the right of column 80 or below row 25.
expect_top() {
  {
    echo "$title"
    for r in $(seq "$1" $(($1 + 22))); do
      line=$(record "$r")
      if [ -n "$line" ]; then echo "   $line"; else echo; fi
    done
    echo "$help"
  } > "$work/expected"
  # The screen may take a moment to settle on a busy machine.
  for _ in $(seq 40); do
    screen
    head -n 25 "$work/screen" | cut -c1-200 | sed 's/ *$//' > "$work/top25"
    diff "$work/expected" "$work/top25" > "$work/diff" && break
    sleep 0.1
  done
  [ ! -s "$work/diff" ] || { cat "$work/diff"; fail "screen is not records $1..$(($1 + 22)) ($2)"; }
  if [ "$(wc -l < "$work/screen")" -gt 25 ] && tail -n +26 "$work/screen" | grep -q '[^ ]'; then
    fail "text below row 25 ($2)"
  fi
}

start 80 25
wait_for "Zarnix Math Games V3.6 Documentation"
expect_top 1 "first screen"
keys Up;        expect_top 1 "Up on the first screen"
keys Down;      expect_top 2 "one Down"
keys Up;        expect_top 1 "one Up"
keys Down Down Down; expect_top 4 "three quick Downs"
keys PPage;     expect_top 1 "PgUp near the start"
keys NPage;     expect_top 24 "PgDn"
keys NPage NPage; expect_top 70 "two PgDn"
keys End;       expect_top 636 "End"
keys Down;      expect_top 636 "Down on the last screen"
keys NPage;     expect_top 636 "PgDn on the last screen"
keys Up;        expect_top 635 "Up from the last screen"
keys Home;      expect_top 1 "Home"
keys x q Enter; expect_top 1 "other keys"

# A resize is redrawn; too small a terminal is told so until it grows.
keys NPage
t resize-window -t reader -x 100 -y 30
expect_top 24 "after growing to 100 x 30"
t resize-window -t reader -x 70 -y 20
wait_for "at least 80 x 25"
t resize-window -t reader -x 80 -y 25
expect_top 24 "after growing back to 80 x 25"

keys Escape
[ "$(wait_status)" = 0 ] || fail "Esc did not end with status 0"
screen
! grep -q "Documentation" "$work/screen" || fail "the manual stayed on the screen after Esc"

# A bigger terminal shows the page at its top left.
start 100 40
wait_for "Zarnix Math Games V3.6 Documentation"
expect_top 1 "100 x 40"
cut -c81- "$work/screen" | grep -q '[^ ]' && fail "text right of column 80"
keys Escape
[ "$(wait_status)" = 0 ] || fail "Esc at 100 x 40"

# A smaller one gets one line and status 1.
start 60 20
[ "$(wait_status)" = 1 ] || fail "60 x 20 did not end with status 1"
screen
grep -q "^docreader needs 80 x 25; this terminal is 60 x 20.$" "$work/screen" \
  || fail "no one-line message at 60 x 20"

# Ctrl+C, SIGTERM and SIGHUP give the terminal back too.
reader_pid() { pgrep -P "$(t display-message -p -t reader '#{pane_pid}')" -x "$(basename "$reader")"; }
for signal in INT TERM HUP; do
  start 80 25
  wait_for "Zarnix Math Games V3.6 Documentation"
  if [ "$signal" = INT ]; then
    t send-keys -t reader C-c
  else
    kill -"$signal" "$(reader_pid)"
  fi
  status=$(wait_status)
  [ "$status" -gt 128 ] || fail "SIG$signal: status $status"
  screen
  ! grep -q "Documentation" "$work/screen" || fail "SIG$signal left the manual on the screen"
done
echo "docreader in a terminal: ok"
