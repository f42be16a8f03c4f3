# Sourced by the checks of the real window under Xvfb: they skip (status
# 77) without the X tools, run themselves again inside xvfb-run, find the
# game's window and capture it. They set `out` (the output folder) and
# `pid` (the game's process) for fail and shot.

need_window_tools() {
    for tool in xvfb-run xdotool import convert compare; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# Call with the script's own arguments; returns only inside Xvfb.
run_inside_xvfb() {
    if [ -z "${ZARNIX_IN_XVFB:-}" ]; then
        ZARNIX_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
    fi
}

# The start of a check, called with the script's own arguments once `out`
# is set: the tools, Xvfb, and fresh folders out/window and out/sim.
start_window_check() {
    need_window_tools
    run_inside_xvfb "$@"
    rm -rf "$out"
    mkdir -p "$out/window" "$out/sim"
}

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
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
