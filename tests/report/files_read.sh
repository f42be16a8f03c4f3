#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zarnix-report on what a classroom folder may hold besides sound files: a
# fifo and a link to a device at the files' names, one folder named twice,
# rows from a clock set wrong, more children than a report holds, a child
# asked for who never played, and pages left half made by killed runs.
. "$(dirname "$0")/../support/sim_check.sh" "$@"
report() { timeout 20 "$build/zarnix-report" "$@"; }
fixture=$here/fixture

# The number in the class table's cell for CHILD, column COLUMN (1: days).
cell() {
  python3 - "$1" "$2" "$3" <<'PY'
import re, sys
page, child, column = open(sys.argv[1], encoding="utf-8").read(), sys.argv[2], int(sys.argv[3])
row = re.search(r'<tr><td class="name">%s</td>(.*?)</tr>' % re.escape(child), page)
print(re.findall(r'<td class="num">(.*?)</td>', row.group(1))[column - 1] if row else "none")
PY
}

# A fifo and a link to /dev/zero: refused at once, named on standard error
# and on the page, the other file of the folder still read.
mkdir odd
mkfifo odd/ZARNIX.CSV
ln -s /dev/zero odd/ZARNIX.DAT
cp "$fixture/ROOM1/ZARNIX.CSV" other.csv
report -o odd.html odd >/dev/null 2>err.txt || fail "a fifo and a device: status $?"
grep -q "cannot read odd/ZARNIX.CSV: it is not a regular file" err.txt || fail "$(cat err.txt)"
grep -q "cannot read odd/ZARNIX.DAT: it is not a regular file" err.txt || fail "$(cat err.txt)"
grep -q "ZARNIX.CSV in <code>odd</code> could not be read: it is not a regular file" odd.html ||
  fail "the page does not say the fifo was refused"
rm odd/ZARNIX.CSV
cp other.csv odd/ZARNIX.CSV
report -o odd.html odd >/dev/null 2>err.txt || fail "a device beside a record: status $?"
[ "$(cell odd.html ANN 2)" = 8 ] || fail "ANN's answers beside the device: $(cell odd.html ANN 2)"

# One folder under three names: every answer once, and the page says so.
ln -s "$fixture/ROOM1" linked
report -o twice.html "$fixture/ROOM1" "$fixture/ROOM1/" linked >/dev/null
[ "$(cell twice.html ANN 2)" = 8 ] || fail "ANN's answers counted $(cell twice.html ANN 2) times over"
[ "$(grep -c 'holds the same files as a folder named before it' twice.html)" -eq 2 ] ||
  fail "the folders named again are not named"

# Rows from 1985 and from the year after the report are listed with why.
mkdir clock
{
  head -n1 other.csv
  echo '1985-03-01T10:00:00+01:00,ANN,Climber,+,12,1,+,1,2,?,2,1,1.0'
  echo "$(($(date +%Y) + 1))-03-01T10:00:00+01:00,ANN,Climber,+,12,1,+,1,2,?,2,1,1.0"
  echo '2026-03-01T10:00:00+01:00,ANN,Climber,+,12,1,+,1,2,?,2,1,1.0'
} >clock/ZARNIX.CSV
report -o clock.html clock >/dev/null
grep -q 'ZARNIX.CSV:2</code> &#8212; the date is before 1990' clock.html &&
  grep -q 'ZARNIX.CSV:3</code> &#8212; the date is after the day of this report' clock.html ||
  fail "the rows of a wrong clock are not listed"
grep -q '1 Mar 2026</p>' clock.html || fail "the class's time stretches past its one good day"

# More children than a report holds: the first 200 by name, the others
# counted, and how to make smaller reports.
mkdir school
python3 "$here/../../bench/make_answers.py" 500 250 >school/ZARNIX.CSV
report -o school.html school >/dev/null
[ "$(grep -c '<section class="child">' school.html)" -eq 200 ] || fail "not 200 children's pages"
grep -q '50 more children played but are left out' school.html && grep -q -- '--player NAME' school.html ||
  fail "the children left out are not counted"
python3 - school.html <<'PY' || fail "the class table does not hold the first 200 by name"
import re, sys
shown = re.findall(r'<tr><td class="name">(.*?)</td>', open(sys.argv[1], encoding="utf-8").read())
sys.exit(shown != sorted("CHILD %02d" % i for i in range(250))[:200])
PY

# A child asked for who is not there: a line each, a word on the page, and
# status 1 only when nobody asked for is there.
report -o nobody.html --player ZED "$fixture/ROOM1" >/dev/null 2>err.txt && fail "status 0 for nobody"
grep -qx "zarnix-report: no child named ZED in $fixture/ROOM1" err.txt || fail "$(cat err.txt)"
grep -q 'No child named <b>ZED</b> played' nobody.html || fail "the page does not say ZED is missing"
report -o some.html --player ZED --player ann "$fixture/ROOM1" >/dev/null 2>err.txt ||
  fail "status $? with one child found"
grep -q "no child named ZED" err.txt && grep -q '<h2>ANN</h2>' some.html || fail "ANN and ZED"

# Temporary pages of killed runs go; a young one, which may be another
# run's, and files of other names stay.
touch -d '-1 hour' page.html.part-AbC123 other.html.part-AbC123 page.html.part-toolong1
touch page.html.part-Young1
report -o page.html "$fixture/ROOM3" >/dev/null
[ ! -e page.html.part-AbC123 ] || fail "a stale part of the page is left"
[ -e page.html.part-Young1 ] && [ -e other.html.part-AbC123 ] && [ -e page.html.part-toolong1 ] ||
  fail "a file that was not a stale part of this page went"
echo ok
