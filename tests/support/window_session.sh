# Sourced by the checks of the real window under Xvfb, after they have set
# zarnix (the built program), sim (zarnix-sim) and their positional
# arguments: skips the check (status 77) when an X tool is missing, runs it
# again inside xvfb-run, and gives fail and title_wait_start.

for tool in xvfb-run xdotool import convert compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
if [ -z "${ZARNIX_IN_XVFB:-}" ]; then
    ZARNIX_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# Ends the check, and the window program if it is running ($pid).
fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# The virtual time at which the title starts to wait for the space bar (the
# last frame of its scroll), from a run of zarnix-sim in the current folder;
# call it as wait_start=$(title_wait_start) || exit 1.
title_wait_start() {
    if ! "$sim" --exe "$zarnix" --until 3000 --log probe.log >/dev/null; then
        echo "FAIL: zarnix-sim did not run" >&2
        exit 1
    fi
    awk -F '\t' '$2 == "picture" && $3 == "3" { t = $1 } END { print t + 5 }' probe.log
}
