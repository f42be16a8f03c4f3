#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check on a small made-up tree: each row is a file, the header
# it includes and whether the layers allow it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

cases=(
    "core/a.cpp              core/b.h                allowed"
    "core/a.cpp              problems/problems.h     refused"
    "problems/a.cpp          core/program.h          allowed"
    "problems/a.cpp          games/vaders/v.h        refused"
    "records/a.cpp           problems/problems.h     allowed"
    "records/a.cpp           games/common/screens.h  refused"
    "extras/a.cpp            records/records.h       allowed"
    "extras/a.cpp            games/common/screens.h  refused"
    "games/pede/a.cpp        extras/robots.h         allowed"
    "games/pede/a.cpp        games/common/screens.h  allowed"
    "games/pede/a.cpp        games/vaders/vaders.h   refused"
    "games/common/a.cpp      games/climber/c.h       refused"
    "games/pede/a.cpp        shell/startup.h         refused"
    "shell/a.cpp             games/pede/pede.h       allowed"
    "shell/a.cpp             platform/kit.h          allowed"
    "shell/a.cpp             platform/sound.h        refused"
    "platform/kit.cpp        core/program.h          refused"
    "platform/kit.cpp        platform/sdl/x.h        refused"
    "platform/sdl/x.cpp      platform/kit.h          allowed"
    "platform/sdl/x.cpp      platform/headless/y.h   refused"
    "platform/sdl/x.cpp      shell/run_zarnix.h      refused"
    "platform/sdl/main.cpp   shell/run_zarnix.h      allowed"
    "platform/sdl/main.cpp   shell/main_menu.h       refused"
    "assets/a.cpp            core/program.h          refused"
    "platform/sdl/x.cpp      window_icon.h           allowed"
    "report/a.cpp            report/b.h              allowed"
    "report/a.cpp            platform/data_home.h    allowed"
    "report/a.cpp            platform/kit.h          refused"
    "report/a.cpp            records/records.h       refused"
    "report/a.cpp            answers/columns.h       allowed"
    "server/a.cpp            server/b.h              allowed"
    "server/a.cpp            report/report_page.h    allowed"
    "server/a.cpp            platform/in_place.h     allowed"
    "server/a.cpp            platform/kit.h          refused"
    "server/a.cpp            records/score_file.h    refused"
    "server/a.cpp            core/program.h          refused"
    "report/a.cpp            server/routes.h         refused"
    "records/a.cpp           answers/columns.h       allowed"
    "answers/a.cpp           answers/b.h             allowed"
    "answers/a.cpp           core/program.h          refused"
    "answers/a.cpp           report/records.h        refused"
    "answers/a.cpp           platform/kit.h          refused"
)

failed=0
for row in "${cases[@]}"; do
    read -r file included expected <<<"$row"
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include "%s"\n' "$included" >"$tree/$file"
    if bash "$here/include_check.sh" "$tree" >/dev/null; then
        got=allowed
    else
        got=refused
    fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $file including $included: $got, expected $expected"
        failed=1
    fi
done
exit $failed
