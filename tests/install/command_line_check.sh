#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs' command lines behave like their neighbours': --version and
# --help answer, an unknown option or argument is named with status 2, and
# a folder that is not there is said so. Each row: the program, its
# arguments, the status, and a text its output must hold.
#   command_line_check.sh BUILD-FOLDER
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir empty
touch plain-file
export XDG_DATA_HOME=$work/data

report=$build/zarnix-report
reader=$build/docreader/docreader
rows=(
    "$report|--version|0|zarnix-report "
    "$report|--help|0|--version"
    "$report|--bogus|2|unknown option --bogus"
    "$report|$work/missing|1|$work/missing: no such folder"
    "$report|$work/plain-file|1|$work/plain-file: not a folder"
    "$report|$work/empty|1|\"Play and keep the teacher's records\" keeps them in $work/data/zarnix"
    "$reader|--version|0|docreader "
    "$reader|--help|0|Usage: docreader"
    "$reader|--bogus|2|docreader: unknown option --bogus"
    "$reader|manual.txt|2|docreader: unknown argument manual.txt"
    "$reader|--help --bogus|2|docreader: unknown option --bogus"
)
failed=0
for row in "${rows[@]}"; do
    IFS='|' read -r program arguments status text <<<"$row"
    read -ra args <<<"$arguments"
    output=$("$program" "${args[@]}" 2>&1 </dev/null)
    got=$?
    if [ "$got" -ne "$status" ] || [[ $output != *"$text"* ]]; then
        echo "FAIL: $(basename "$program") $arguments: status $got (want $status), said: $output"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "command lines: ok"
exit $failed
