#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole Climber game played through zarnix-sim with the database option,
# then zarnix-report on the folder it played in: the player's row in the
# class table holds the day and the score the game logged.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
mkdir room
(cd room && "$build/zarnix-sim" --seed 9 --keys "$here/../road/road.keys" --until 40000 \
    --exe "$build/zarnix" -- /D)
[ -f room/ZARNIX.DAT ] || fail "the game wrote no ZARNIX.DAT"
"$build/zarnix-report" -o page.html room >/dev/null || fail "zarnix-report failed"
python3 - page.html <<'PY' || fail "the page does not show the game"
import re, sys
page = open(sys.argv[1], encoding="utf-8").read()
row = re.search(r'<tr><td class="name">MARTA</td>(.*?)</tr>', page)
cells = re.findall(r'<td class="num">(.*?)</td>', row.group(1)) if row else []
# days played, problems answered, accuracy, median time, highest number, bests
if len(cells) != 8 or cells[0] != "1" or cells[4] != "12" or cells[5] != "20":
    sys.exit("MARTA's row: %r" % cells)
if "lines were damaged" in page or "line was damaged" in page:
    sys.exit("the report left out lines of the game's own files")
PY
