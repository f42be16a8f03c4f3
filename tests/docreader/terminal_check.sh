#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# docreader in a real terminal: tmux runs it at 80 x 25 (and at other
# sizes, terminal types and inputs), keys go in with send-keys, the screen
# is read with capture-pane and every byte written to the terminal is kept
# with pipe-pane. After each key the check waits until docreader has taken
# it, then until the screen shows what it should, for some seconds at most.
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

# until SECONDS COMMAND...: runs COMMAND until it succeeds, for at most
# SECONDS.
until_true() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -le "$deadline" ] || return 1
    sleep 0.005
  done
}

# Runs a command in a new session of the given size, once the session
# keeps what is written to it in $work/output; a core dump is never
# written. The session stays after the command until the next one.
start_command() {
  rm -f "$work/status" "$work/go" "$work/output"
  mkfifo "$work/go"
  t kill-server 2>/dev/null || true
  runs=$((runs + 1))
  socket="docreader-check-$$-$runs"
  pid=
  t -f /dev/null new-session -d -s reader -c "$work" -x "$1" -y "$2" \
    "trap '' INT QUIT; ulimit -c 0; read -r _ < '$work/go'; $3; exec cat > /dev/null"
  t set-option -g window-size manual
  t pipe-pane -t reader -o "cat > '$work/output'"
  echo go > "$work/go"
}
# Runs docreader (TERM=screen-256color unless given) in a new session of
# the given size; its exit status goes to $work/status once it ends.
start() {
  start_command "$1" "$2" "TERM=${3:-screen-256color} '$reader' ${4:-}; echo \$? > '$work/status'"
}
screen() { t capture-pane -p -t reader > "$work/screen"; }

# The keys go in as the terminal sends them; then the check waits until
# docreader has read them and waits for the next key, in poll() of its
# input for its 200 ms (not the escape delay of an unfinished sequence).
# The kernel tells how much it has read (/proc/PID/io) and what it waits
# in (/proc/PID/syscall on x86-64; where that cannot be read, whether it
# sleeps in poll at all). A terminal hands a key's bytes over in one
# write, so once the first of them is read, a wait in poll means all are.
in_key_wait() {
  local call wchan
  if read -r -a call < "/proc/$pid/syscall" 2>/dev/null; then
    [ "${call[0]}" = 7 ] && [ "${call[2]}" = 0x1 ] && [ "${call[3]}" = 0xc8 ]
  else
    read -r wchan < "/proc/$pid/wchan" && [[ $wchan == *poll* ]]
  fi
}
# settle_after BYTES: waits until docreader has read BYTES in all and waits
# for a key.
settled_after() {
  read_so_far
  [ "$read_bytes" -ge "$1" ] && in_key_wait
}
settle_after() {
  until_true 10 settled_after "$1" || fail "docreader did not take the keys"
}
reader_pid() { pgrep -P "$(t display-message -p -t reader '#{pane_pid}')" -x "$(basename "$reader")"; }
# How many bytes docreader has read so far, in read_bytes.
read_so_far() {
  local name value
  [ -n "$pid" ] || pid=$(reader_pid)
  while read -r name value; do
    [ "$name" != rchar: ] || { read_bytes=$value; return; }
  done < "/proc/$pid/io"
}
send() {
  local count=${*: -1}
  read_so_far
  t send-keys -t reader "${@:1:$#-1}"
  settle_after $((read_bytes + count))
}
keys() { send "$@" 1; }
# Bytes as a terminal sends them for one key, in one write.
bytes() { send -l "$1" "$(byte_count "$1")"; }
byte_count() ( LC_ALL=C; echo "${#1}" )
# A key that ends docreader.
last_key() { t send-keys -t reader "$@"; }
screen_has() { screen; grep -q "$1" "$work/screen"; }
wait_for() { until_true 10 screen_has "$1" || fail "never saw: $1"; }
wait_status() {
  until_true 10 test -s "$work/status" || fail "docreader did not end"
  cat "$work/status"
}

# Record r of the manual: records 0, 1 and 658 are empty, r = 2..657 is
# line r - 1 of manual.txt.
mapfile -t manual_lines < "$manual"
record() { if [ "$1" -lt 2 ] || [ "$1" -gt 657 ]; then echo; else printf '%s\n' "${manual_lines[$1 - 2]}"; fi; }

title='                      Zarnix Math Games V3.6 Documentation'
help='    Press Up, Down, PageUp, PageDown, Home, or End to move, or Esc to exit!'

shows_expected() {
  screen
  head -n 25 "$work/screen" | cut -c1-200 | sed 's/ *$//' > "$work/top25"
  diff "$work/expected" "$work/top25" > "$work/diff"
}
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
  # What docreader wrote reaches tmux's screen a moment later.
  until_true 10 shows_expected || true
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

last_key Escape
[ "$(wait_status)" = 0 ] || fail "Esc did not end with status 0"
screen
! grep -q "Documentation" "$work/screen" || fail "the manual stayed on the screen after Esc"

# A bigger terminal shows the page at its top left.
start 100 40
wait_for "Zarnix Math Games V3.6 Documentation"
expect_top 1 "100 x 40"
cut -c81- "$work/screen" | grep -q '[^ ]' && fail "text right of column 80"
last_key Escape
[ "$(wait_status)" = 0 ] || fail "Esc at 100 x 40"

# A terminal it cannot use gets one plain line and status 1, and nothing
# else reaches it: no escape codes, no screen switched to and back.
written_is() { [ "$(tr -d '\r' < "$work/output" 2>/dev/null)" = "$1" ]; }
only_written() {
  until_true 5 written_is "$1" && return 0
  cat -v "$work/output"
  fail "$2: the terminal did not get exactly: $1"
}
refused() {
  [ "$(wait_status)" = 1 ] || fail "$2 did not end with status 1"
  only_written "$1" "$2"
}
# Started too small (a desktop's terminal opens at 80 x 24), it asks for a
# larger window and shows the manual once it has one.
start 80 24
wait_for "at least 80 x 25"
t resize-window -t reader -x 80 -y 25
expect_top 1 "started at 80 x 24, then grown"
last_key Escape
[ "$(wait_status)" = 0 ] || fail "Esc after growing did not end with status 0"
start 60 20
wait_for "at least 80 x 25"
last_key Escape
[ "$(wait_status)" = 0 ] || fail "Esc in too small a terminal did not end with status 0"
start 80 25 dumb
refused 'docreader needs a terminal that can place the cursor; "dumb" cannot.' "TERM=dumb"
start 80 25 zarnix-no-such-terminal
refused 'docreader does not know the terminal type "zarnix-no-such-terminal".' "an unknown TERM"
start 80 25 "$(printf 'x\033[2J')"
refused 'docreader does not know the terminal type "x?[2J".' "a TERM holding an escape code"
start_command 80 25 "env -u TERM '$reader'; echo \$? > '$work/status'"
refused "docreader needs the terminal's type in TERM." "no TERM"
start 80 25 screen-256color "< /dev/null"
refused "docreader needs a terminal for its input and output." "input at its end"
start 80 25 screen-256color "> '$work/out.txt'"
refused "docreader needs a terminal for its input and output." "output to a file"
[ ! -s "$work/out.txt" ] || fail "output to a file: something was written to it"
status=0
TERM=screen-256color timeout 10 "$reader" < /dev/null > "$work/out.txt" 2> "$work/err.txt" \
  || status=$?
[ "$status" = 1 ] || fail "no terminal at all: status $status"
[ ! -s "$work/out.txt" ] || fail "no terminal at all: something went to standard output"
[ "$(cat "$work/err.txt")" = "docreader needs a terminal for its input and output." ] \
  || fail "no terminal at all: $(cat "$work/err.txt")"

# Home, End and the other keys in every form terminals commonly send,
# under terminal types whose descriptions know only some of the forms.
# Keys it does not know do nothing, whatever their escape sequences: Alt
# and a letter, function keys, Insert, Shift+Tab, a character outside
# ASCII, a sequence cut short, the reader's keys with Ctrl or Shift.
for term in xterm screen-256color; do
  start 80 25 "$term"
  wait_for "Zarnix Math Games V3.6 Documentation"
  for forms in '[4~ [1~' '[F [H' 'OF OH' '[8~ [7~'; do
    read -r end home <<< "$forms"
    bytes $'\e'"$end"; expect_top 636 "ESC$end as End ($term)"
    bytes $'\e'"$home"; expect_top 1 "ESC$home as Home ($term)"
  done
  bytes $'\e[B'; expect_top 2 "ESC[B as Down ($term)"
  bytes $'\eOB'; expect_top 3 "ESCOB as Down ($term)"
  bytes $'\e[A'; expect_top 2 "ESC[A as Up ($term)"
  bytes $'\eOA'; expect_top 1 "ESCOA as Up ($term)"
  bytes $'\e[6~'; expect_top 24 "ESC[6~ as PgDn ($term)"
  bytes $'\e[5~'; expect_top 1 "ESC[5~ as PgUp ($term)"
  keys NPage
  for ignored in $'\ex' $'\eQ' $'\e[15~' $'\e[2~' $'\e[Z' $'\e[1;5P' $'\e[1;5H' $'\e[4;2~' $'\eOP' $'\e[' $'\eO' \
                 $'\e\t' x $'\xc3\xa9' $'\e[200~'; do
    bytes "$ignored"
  done
  keys M-x M-q F5 IC BTab C-Down S-End
  expect_top 24 "keys it does not know ($term)"
  [ ! -s "$work/status" ] || fail "a key it does not know ended docreader ($term)"
  last_key -l $'\e\e[B'
  [ "$(wait_status)" = 0 ] || fail "Esc with Down right behind it did not leave ($term)"
done

# A key whose bytes straggle in, as over a slow network, is still one key.
start 80 25 xterm
wait_for "Zarnix Math Games V3.6 Documentation"
slowly() {
  read_so_far
  t send-keys -t reader -l "$1"
  sleep 0.1 # the gap in the key, not a wait for docreader
  t send-keys -t reader -l "$2"
  settle_after $((read_bytes + $(byte_count "$1$2")))
}
slowly $'\e' '[B'; expect_top 2 "Down split after its ESC"
slowly $'\e[' 'B'; expect_top 3 "Down split after its ["
slowly $'\e[6' '~'; expect_top 26 "PgDn split before its ~"
slowly $'\e[4' '~'; expect_top 636 "End split before its ~"
slowly $'\e' 'OH'; expect_top 1 "Home split after its ESC"
[ ! -s "$work/status" ] || fail "a straggling key ended docreader"
last_key Escape
[ "$(wait_status)" = 0 ] || fail "Esc after the straggling keys"

# The input's end (the terminal gone, without a hang-up signal to say so,
# since docreader runs in a session of its own) ends docreader: it neither
# waits for ever nor spins.
start_command 80 25 "TERM=screen-256color setsid sh -c 'echo \$\$ > pid; exec \"\$0\"' '$reader'"
wait_for "Zarnix Math Games V3.6 Documentation"
orphan=$(cat "$work/pid")
t kill-server
gone() { ! kill -0 "$1" 2>/dev/null; }
until_true 5 gone "$orphan" || true
if kill -0 "$orphan" 2>/dev/null; then
  kill "$orphan"
  fail "docreader went on after its terminal was gone"
fi

# Ctrl+C, Ctrl+\, SIGTERM and SIGHUP give the terminal back too.
for signal in INT QUIT TERM HUP; do
  start 80 25
  wait_for "Zarnix Math Games V3.6 Documentation"
  if [ "$signal" = INT ]; then
    t send-keys -t reader C-c
  elif [ "$signal" = QUIT ]; then
    t send-keys -t reader 'C-\'
  else
    kill -"$signal" "$(reader_pid)"
  fi
  status=$(wait_status)
  [ "$status" -gt 128 ] || fail "SIG$signal: status $status"
  screen
  ! grep -q "Documentation" "$work/screen" || fail "SIG$signal left the manual on the screen"
done
echo "docreader in a terminal: ok"
