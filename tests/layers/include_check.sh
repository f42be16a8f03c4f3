#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks every #include "..." of the sources under ROOT (default: this
# checkout) against the layers: each program folder may include only its own
# layer and those below it, so no two folders can ever include each other.
# Prints one line per include that runs against them and fails if any does.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2

# The program's layers, bottom first.
program_layers=(core problems records extras games shell)
# What of the platform the program may see.
program_platform='platform/(kit|effect_table|pictures|upper_case|backend|version)\.h'

rank_of() {
    local i
    for i in "${!program_layers[@]}"; do
        [ "${program_layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

# allowed FILE INCLUDED: succeeds when FILE may include INCLUDED.
allowed() {
    local file=$1 included=$2
    case $included in
    */*) ;;
    *) return 0 ;; # a header generated into the build folder
    esac
    local area=${file%%/*}
    case $file in
    platform/sdl/main.cpp | platform/headless/sim_main.cpp | platform/web/web_main.cpp)
        [[ $included == shell/run_zarnix.h || $included =~ ^platform/ ]] &&
            [[ ! $included =~ ^platform/(sdl|headless|web)/ || $included == "${file%/*}"/* ]]
        return ;;
    platform/sdl/* | platform/headless/* | platform/web/*)
        [[ $included =~ ^platform/[^/]+$ || $included == "${file%/*}"/* ]]
        return ;;
    platform/*)
        [[ $included =~ ^platform/[^/]+$ ]]
        return ;;
    assets/*)
        [[ $included =~ ^(assets|platform)/ ]]
        return ;;
    docreader/*)
        [[ $included =~ ^docreader/ || $included =~ ^platform/(html_text|version)\.h$ ]]
        return ;;
    answers/*)
        [[ $included =~ ^answers/ ]]
        return ;;
    report/*)
        [[ $included =~ ^(report|answers)/ || $included =~ ^platform/(data_home|html_text|version)\.h$ ]]
        return ;;
    server/*)
        [[ $included =~ ^(server|report|answers)/ ||
            $included =~ ^platform/(files|file_lock|in_place|data_home|html_text|version)\.h$ ]]
        return ;;
    esac
    local own
    own=$(rank_of "$area")
    [ "$own" -ge 0 ] || return 0 # tests, benchmarks: anything
    [[ $included =~ ^${program_platform}$ ]] && return 0
    [[ $included =~ ^answers/ ]] && return 0
    local target=${included%%/*}
    local theirs
    theirs=$(rank_of "$target")
    [ "$theirs" -ge 0 ] && [ "$theirs" -le "$own" ] || return 1
    if [ "$area" = games ] && [ "$target" = games ]; then
        # A game sees the shared game screens and itself, never another game.
        local mine=${file#games/} its=${included#games/}
        mine=${mine%%/*} its=${its%%/*}
        [ "$its" = common ] || [ "$its" = "$mine" ]
        return
    fi
    return 0
}

bad=0
while IFS=: read -r file line text; do
    included=${text#*\"}
    included=${included%%\"*}
    if ! allowed "$file" "$included"; then
        echo "$file:$line: includes $included, against the layers"
        bad=1
    fi
done < <(grep -rn --include='*.cpp' --include='*.h' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    platform assets docreader report server answers "${program_layers[@]}" 2>/dev/null)
exit $bad
