#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under Xvfb: a zarnix stripped of its appended library says why in its
# window's title, above the error report, and ends with status 1 after the
# space bar.
#   stripped_window_check.sh ZARNIX
set -u
zarnix=$1
needed_tools="Xvfb xdotool strip"
. "$(dirname "$0")/../support/xvfb.sh"

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
strip -o "$work/zarnix" "$zarnix"
cd "$work" || exit 1
SDL_AUDIODRIVER=dummy ./zarnix /N 2>err.txt &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "was the file stripped" | head -n 1)
[ -n "$wid" ] || fail "no window says the library is missing: $(cat err.txt)"
title=$(xdotool getwindowname "$wid")
case $title in
*"the resource library appended to $work/zarnix is missing; was the file stripped?") ;;
*) fail "title: $title" ;;
esac
xdotool key --window "$wid" space
wait "$pid"
status=$?
pid=
[ "$status" -eq 1 ] || fail "ended with status $status, not 1"
echo "stripped window: ok"
