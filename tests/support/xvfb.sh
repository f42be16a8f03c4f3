# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests, before anything else: skips the test (status
# 77) when one of the tools in $needed_tools is missing, then runs the test
# again inside an X server of its own (own_display); gives it fail().
#   needed_tools="Xvfb xdotool"; . "$(dirname "$0")/../support/xvfb.sh"
for tool in $needed_tools; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
if [ -z "${ZARNIX_IN_XVFB:-}" ]; then
    ZARNIX_IN_XVFB=1 exec "$(dirname "$0")/../support/own_display" "$0" "$@"
fi

# fail MESSAGE: reports, stops the program the test started as $pid and
# ends the test.
fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}
