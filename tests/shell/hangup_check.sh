#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under Xvfb: a score file that cannot be written shows in
# the window's title, and a hang-up (a closed terminal, a logout) ends the
# program in order, as SIGTERM does, with status 0.
#   hangup_check.sh ZARNIX ZARNIX-SIM OUTPUT-FOLDER
set -u
zarnix=$1 sim=$2 out=$3

. "$(dirname "$0")/../support/window_check.sh"

cd "$out/sim" || exit 1
wait_start=$(title_wait_start)

cd "$out/window" || exit 1
mkdir ZARNIX.SCO # no file can be saved under this name
open_window "$zarnix" /N /R
await_title
to_main_menu /N /R # the new name ANN is saved, or not
title=$(xdotool getwindowname "$wid")
echo "title: $title"
case "$title" in
*"scores are not being saved"*"ZARNIX.SCO"*) ;;
*) fail "the title does not say that scores are not being saved" ;;
esac
grep -q "cannot write .*ZARNIX.SCO" ZARNIX.LOG || fail "ZARNIX.LOG does not name the file"

kill -HUP "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "a hang-up ended the program with status $status"
ls | grep -q '\.new-' && fail "a temporary file was left behind"
echo "a hang-up ends the window program in order"
