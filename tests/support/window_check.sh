# Sourced by the checks of the real window under Xvfb, after they have set
# `zarnix`, `sim` and `out`:
#   . "$(dirname "$0")/../support/window_check.sh"
# skips (status 77) when the X tools are missing, starts the check again
# inside an X server of its own, makes fresh "$out/window" and "$out/sim", and gives:
#   fail MESSAGE           ends the check, and the window with it
#   open_window COMMAND... starts the game's window (sets pid and wid)
#   shot NAME              captures the window to "$out/window/NAME.png"
#   to_main_menu           from the title, as player ANN, to the main menu
#   title_wait_start       the virtual time at which the title starts to
#                          wait (the last frame of its scroll), from a run
#                          of zarnix-sim in the current folder
#   close_window
#   same NAME SIZE [CONVERT-ARGUMENTS...]
#                          the window's and zarnix-sim's NAME.png, both
#                          scaled to the screen's own SIZE (and cropped or
#                          masked by the arguments), must not differ
#   await_same NAME SECONDS SIZE [CONVERT-ARGUMENTS...]
#                          shot and same, tried again until they agree or
#                          SECONDS have passed
needed_tools="Xvfb xdotool import convert compare"
. "$(dirname "$0")/../support/xvfb.sh"

rm -rf "$out"
mkdir -p "$out/window" "$out/sim"

open_window() {
    "$@" &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --name "Zarnix Math Games" | head -n 1)
    [ -n "$wid" ] || fail "no window appeared"
    xdotool windowfocus "$wid"
}

shot() {
    import -window "$wid" "$out/window/$1.png" || fail "cannot capture the window"
}

to_main_menu() {
    xdotool key space
    sleep 3
    xdotool type ANN
    xdotool key Return
    sleep 3
}

close_window() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# differing NAME SIZE [CONVERT-ARGUMENTS...]: the number of pixels in which
# the window's and zarnix-sim's NAME.png differ, or why they cannot be told.
differing() {
    name=$1 size=$2
    shift 2
    for side in window sim; do
        convert "$out/$side/$name.png" -filter point -resize "$size!" "$@" +repage \
            "$out/$side/$name-screen.png" || { echo "no $side/$name.png"; return; }
    done
    compare -metric AE "$out/window/$name-screen.png" "$out/sim/$name-screen.png" null: 2>&1
}

same() {
    count=$(differing "$@")
    echo "$1: $count pixels differ"
    [ "$count" = "0" ] || fail "$1 does not look as zarnix-sim shows it"
}

# await_same NAME SECONDS SIZE [CONVERT-ARGUMENTS...]: captures the window as
# NAME until it looks as zarnix-sim's NAME.png does, for at most SECONDS, so a
# busy machine that draws late still passes; then reports as `same` does.
await_same() {
    awaited=$1 deadline=$(($(date +%s) + $2))
    shift 2
    shot "$awaited"
    while [ "$(differing "$awaited" "$@")" != "0" ] && [ "$(date +%s)" -lt "$deadline" ]; do
        sleep 0.5
        shot "$awaited"
    done
    same "$awaited" "$@"
}

title_wait_start() {
    if ! "$sim" --exe "$zarnix" --until 3000 --log probe.log >/dev/null; then
        echo "FAIL: zarnix-sim did not run" >&2
        exit 1
    fi
    awk -F '\t' '$2 == "picture" && $3 == "3" { t = $1 } END { print t + 5 }' probe.log
}
