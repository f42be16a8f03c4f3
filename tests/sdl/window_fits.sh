#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager on small screens: the game's first window is the
# largest 4:3 multiple of 320 x 240 that fits, and the whole window, frame
# and title bar too, lies on the screen.
#   window_fits.sh ZARNIX
set -u
zarnix=$1
for tool in Xvfb xdotool xprop xwininfo openbox; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)

# await_property WINDOW LINE: waits (a minute at most) until the
# properties of WINDOW (root, or an id) have a line matching the glob LINE,
# woken by each of their changes (xprop -spy, which prints them all first).
await_property() {
    local where=(-root) found=1 line spy
    [ "$1" = root ] || where=(-id "$1")
    exec {spy}< <(exec timeout 60 xprop "${where[@]}" -spy 2>/dev/null)
    local xprop=$!
    while IFS= read -r line <&"$spy"; do
        # shellcheck disable=SC2053
        if [[ $line == $2 ]]; then
            found=0
            break
        fi
    done
    kill "$xprop" 2>/dev/null
    exec {spy}<&-
    return $found
}

# One screen: its size, the window's expected size.
if [ "${1:-}" = "--on-screen" ]; then
    zarnix=$2 screen_w=$3 screen_h=$4 want=$5
    await_event="$(dirname "$zarnix")/tests/zarnix_await_event"
    work=$(mktemp -d)
    pid="" wid=""
    trap 'kill $wm $pid 2>/dev/null; rm -rf "$work"' EXIT
    # A window manager of its own, with its own settings and session files;
    # it says through a pipe when it has started up, and only a window made
    # after that is sure to be handled.
    mkfifo "$work/wm-started"
    HOME=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work \
        openbox --startup "sh -c 'echo started >$work/wm-started'" >"$work/wm.txt" 2>&1 &
    wm=$!
    read -r -t 60 _ <>"$work/wm-started" ||
        { echo "FAIL: openbox did not start: $(cat "$work/wm.txt")"; exit 1; }
    events=$work/events.log
    : >"$events"
    (cd "$work" && SDL_AUDIODRIVER=dummy ZARNIX_EVENT_LOG=$events exec "$zarnix" /N 2>"$work/err.txt") &
    pid=$!
    # The window is made hidden, and may be made again, before one is
    # shown: the one there once the game has shown its first frame.
    "$await_event" "$events" 0 60 shown >/dev/null &&
        wid=$(timeout 60 xdotool search --sync --onlyvisible --name "Zarnix Math Games" | head -n 1)
    [ -n "$wid" ] || { echo "FAIL: no window on ${screen_w}x$screen_h: $(cat "$work/err.txt"; for w in $(xdotool search --name Zarnix); do xwininfo -id $w | grep -E "xwininfo|Map State"; done; kill -0 $pid && echo running; kill -0 $wm && echo wm running; cat "$work/wm.txt")"; exit 1; }
    await_property "$wid" '_NET_FRAME_EXTENTS(CARDINAL) = *' ||
        { echo "FAIL: the window was not shown framed on ${screen_w}x$screen_h: $(xwininfo -id "$wid" | grep -E 'Map State|Width|Height'; xprop -id "$wid" _NET_FRAME_EXTENTS; cat "$work/err.txt")"; exit 1; }
    read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    info=$(xwininfo -id "$wid")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    [ "${w}x$h" = "$want" ] || { echo "FAIL: ${w}x$h on ${screen_w}x$screen_h, not $want"; exit 1; }
    if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] ||
        [ $((x + w + right)) -gt "$screen_w" ] || [ $((y + h + bottom)) -gt "$screen_h" ]; then
        echo "FAIL: the framed window at $x,$y (frame $left $right $top $bottom) leaves ${screen_w}x$screen_h"
        exit 1
    fi
    echo "${screen_w}x$screen_h: ${w}x$h, framed from $((x - left)),$((y - top))"
    exit 0
fi

status=0
for row in "1024 600 640x480" "800 600 640x480" "1024 768 960x720" "1280 1024 960x720"; do
    read -r sw sh want <<<"$row"
    "$here/../support/own_display" -screen "${sw}x${sh}x24" "$0" --on-screen "$zarnix" "$sw" "$sh" "$want" ||
        status=1
done
exit $status
