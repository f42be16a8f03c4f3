#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Under Xvfb: the window's title, WM class and icon are those of the desktop
# entry (xprop).
#   window_look_check.sh ZARNIX DESKTOP-ENTRY
set -u
zarnix=$1 entry=$2
needed_tools="Xvfb xdotool xprop"
. "$(dirname "$0")/../support/xvfb.sh"
# A key of the main group, before any [Desktop Action ...] group.
value() { sed -n "/^\[Desktop Action/q; s/^$1=//p" "$entry"; }
name=$(value Name) class=$(value StartupWMClass) icon=$(value Icon)

cd "$(mktemp -d)" || exit 1
unset SDL_VIDEO_X11_WMCLASS
SDL_AUDIODRIVER=dummy "$zarnix" /N &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "$name" | head -n 1)
[ -n "$wid" ] || fail "no window named $name"
props=$(xprop -id "$wid" WM_NAME _NET_WM_NAME WM_CLASS _NET_WM_ICON)
echo "$props" | grep -q "^WM_CLASS(STRING) = \"$class\", \"$class\"$" || fail "WM_CLASS: $props"
echo "$props" | grep -q "^_NET_WM_NAME(UTF8_STRING) = \"$name\"$" || fail "title: $props"
echo "$props" | grep -q "^_NET_WM_ICON(CARDINAL) = .*Icon (64 x 64)" || fail "icon: $(echo "$props" | head -c 300)"
[ "$class" = "$icon" ] || fail "the entry's Icon $icon is not its class $class"
kill "$pid"
wait "$pid" 2>/dev/null
echo "window look: ok"
