# Sourced by the checks of the real window under Xvfb (through xvfb.sh they
# skip without the X tools and run themselves again inside xvfb-run): find
# the game's window, capture it and compare it with zarnix-sim's screens.
# They set `out` (the output folder) and `pid` (the game's process) for fail
# and shot.

needed_tools="xvfb-run xdotool import convert compare"
# Every caller lives in a folder beside this one.
. "$(dirname "$0")/../support/xvfb.sh"

# The start of a check, once `out` is set: fresh folders out/window and
# out/sim.
start_window_check() {
    rm -rf "$out"
    mkdir -p "$out/window" "$out/sim"
}

# Waits for the game's window, focuses it and sets `wid`.
find_game_window() {
    wid=$(timeout 20 xdotool search --sync --name "Zarnix Math Games" | head -n 1)
    [ -n "$wid" ] || fail "no window appeared"
    xdotool windowfocus "$wid"
}

shot() {
    import -window "$wid" "$out/window/$1.png" || fail "cannot capture the window"
}

close_game() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# The window's screen NAME against zarnix-sim's screen REFERENCE, both
# brought back to the 320 x 200 pixels of the screen and then through the
# ImageMagick OPTIONS (a crop, a mask): every pixel must agree.
same_screen() {
    name=$1 reference=$2 options=$3
    convert "$out/window/$name.png" -filter point -resize 320x200! $options +repage \
        "$out/window/$name-screen.png"
    convert "$out/sim/$reference.png" -filter point -resize 320x200! $options +repage \
        "$out/sim/$name-screen.png"
    differing=$(compare -metric AE "$out/window/$name-screen.png" "$out/sim/$name-screen.png" \
        null: 2>&1)
    echo "$name: $differing pixels differ"
    [ "$differing" = "0" ] || fail "$name does not look as zarnix-sim shows it"
}
