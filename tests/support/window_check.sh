# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks of the real window under Xvfb, after they have set
# `zarnix`, `sim` and `out`:
#   . "$(dirname "$0")/../support/window_check.sh"
# skips (status 77) when the X tools are missing, starts the check again
# inside an X server of its own, makes fresh "$out/window" and "$out/sim", and gives:
#   fail MESSAGE           ends the check, and the window with it
#   open_window COMMAND... starts the game's window with its event log in
#                          "$out/window/events.log" (sets pid and wid)
#   await KIND [PATTERN [COUNT]]
#                          waits until the window has logged KIND (the
#                          COUNT-th line whose fields match the regular
#                          expression PATTERN) after the line last awaited
#   await_sim TIME [LOG]   waits until the window has taken the keys that
#                          zarnix-sim took by virtual TIME (in LOG,
#                          "$out/sim/sim.log") and drawn what it drew after
#                          the last of them, and has shown that (lines
#                          matching the awk regular expression $sim_ignored,
#                          such as a clock's, left out)
#   await_idle             waits until the program, after the line last
#                          awaited, looked for a key and found none: it
#                          takes the next one typed
#   await_title            waits until the title waits for a key (from
#                          "$out/sim/probe.log", or a run of zarnix-sim)
#   shot NAME              captures the window to "$out/window/NAME.png"
#   to_main_menu [ZARNIX-ARGUMENTS...]
#                          from the waiting title, as player ANN, to the
#                          main menu waiting for a choice (as zarnix-sim
#                          shows it with the game's arguments)
#   title_wait_start       the virtual time at which the title starts to
#                          wait (the last frame of its scroll), from a run
#                          of zarnix-sim in the current folder
#   close_window
#   same NAME SIZE [CONVERT-ARGUMENTS...]
#                          the window's and zarnix-sim's NAME.png, both
#                          scaled to the screen's own SIZE (and cropped or
#                          masked by the arguments), must not differ
#   await_same NAME SECONDS SIZE [CONVERT-ARGUMENTS...]
#                          shot and same, at every frame the window shows
#                          until they agree or SECONDS have passed
needed_tools="Xvfb xdotool import convert compare"
. "$(dirname "$0")/../support/xvfb.sh"

rm -rf "$out"
mkdir -p "$out/window" "$out/sim"
events="$out/window/events.log"
await_event="$(dirname "$zarnix")/tests/zarnix_await_event"
[ -x "$await_event" ] || fail "no $await_event"

open_window() {
    : >"$events"
    seen=0
    ZARNIX_EVENT_LOG="$events" "$@" &
    pid=$!
    await shown
    wid=$(timeout 20 xdotool search --sync --name "Zarnix Math Games" | head -n 1)
    [ -n "$wid" ] || fail "no window appeared"
    xdotool windowfocus "$wid"
}

await() {
    seen=$("$await_event" "$events" "$seen" "${await_seconds:-60}" "$@") ||
        fail "the window did not log $*"
}

# The keys zarnix-sim took by TIME in LOG, the last event it logged after
# them other than a note (or a line matching $sim_ignored, kind and fields,
# for what the clock changes), how often since them, its kind and its
# fields as a regular expression: four lines.
sim_state_at() {
    awk -F '\t' -v t="$1" -v ignored="${sim_ignored:-}" '
        $1 > t { exit }
        $2 == "key" { keys++; split("", count); last = ""; next }
        $2 != "note" && $2 != "stop" && $2 != "exit" {
            line = substr($0, length($1) + 2)
            if (ignored != "" && line ~ ignored) next
            last = line; n = ++count[line]; kind = $2
        }
        END {
            fields = substr(last, length(kind) + 2)
            gsub(/[][\\^$.|?*+(){}]/, "\\\\&", fields)
            print keys + 0; print last == "" ? 0 : n; print kind; print "^" fields "$"
        }' "$2"
}

await_sim() {
    { read -r keys; read -r count; read -r kind; IFS= read -r pattern; } <<STATE
$(sim_state_at "$1" "${2:-$out/sim/sim.log}")
STATE
    if [ "$keys" -gt 0 ]; then
        seen=0
        await key "" "$keys"
    fi
    [ "$count" -gt 0 ] && await "$kind" "$pattern" "$count"
    await shown
}

shot() {
    import -window "$wid" "$out/window/$1.png" || fail "cannot capture the window"
}

await_idle() {
    await idle
}

await_title() {
    [ -s "$out/sim/probe.log" ] || (cd "$out/sim" && title_wait_start >/dev/null) ||
        fail "zarnix-sim did not run"
    await_sim "$(probe_wait_start)" "$out/sim/probe.log"
    await_idle
}

# The names screen and the main menu take keys once they have looked for
# one; the main menu is awaited as zarnix-sim shows it.
to_main_menu() {
    menu_run="$out/sim/to-menu"
    mkdir -p "$menu_run"
    menu_until=$(($(probe_wait_start) + 600))
    printf '%s SPACE\n@"ANYWHERE!" +10 "ANN" ENTER\n' "$(probe_wait_start)" >"$menu_run/keys"
    (cd "$menu_run" && "$sim" --exe "$zarnix" --keys keys --log log --until "$menu_until" -- "$@") ||
        fail "zarnix-sim did not run to the main menu"
    xdotool key space
    await text "ANYWHERE!"
    await_idle
    xdotool type ANN
    xdotool key Return
    await_sim "$menu_until" "$menu_run/log"
    await_idle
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
        await shown
        shot "$awaited"
    done
    same "$awaited" "$@"
}

title_wait_start() {
    if ! "$sim" --exe "$zarnix" --until 3000 --log probe.log >/dev/null; then
        echo "FAIL: zarnix-sim did not run" >&2
        exit 1
    fi
    probe_wait_start probe.log
}

probe_wait_start() {
    awk -F '\t' '$2 == "picture" && $3 == "3" { t = $1 } END { print t + 5 }' \
        "${1:-$out/sim/probe.log}"
}
