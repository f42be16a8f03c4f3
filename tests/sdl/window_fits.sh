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

# One screen: its size, the window's expected size.
if [ "${1:-}" = "--on-screen" ]; then
    zarnix=$2 screen_w=$3 screen_h=$4 want=$5
    work=$(mktemp -d)
    pid=
    trap 'kill $wm $pid 2>/dev/null; rm -rf "$work"' EXIT
    # A window manager of its own, with its own settings and session files.
    HOME=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work openbox >"$work/wm.txt" 2>&1 &
    wm=$!
    # The window manager is there once it names itself on the root window.
    timeout 60 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.05; done' ||
        { echo "FAIL: openbox did not start: $(cat "$work/wm.txt")"; exit 1; }
    (cd "$work" && SDL_AUDIODRIVER=dummy exec "$zarnix" /N 2>"$work/err.txt") &
    pid=$!
    # The window is made hidden, and may be made again, before one is shown.
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name "Zarnix Math Games" | head -n 1)
    [ -n "$wid" ] || { echo "FAIL: no window on ${screen_w}x$screen_h: $(cat "$work/err.txt"; for w in $(xdotool search --name Zarnix); do xwininfo -id $w | grep -E "xwininfo|Map State"; done; kill -0 $pid && echo running; kill -0 $wm && echo wm running; cat "$work/wm.txt")"; exit 1; }
    timeout 60 bash -c "until xprop -id $wid _NET_FRAME_EXTENTS | grep -q '='; do sleep 0.05; done" ||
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
