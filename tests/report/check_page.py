# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the report of the fixture class: the numbers in its class table
and fact lists, every SVG a well-formed XML document, the names escaped,
the lines left out listed, and nothing fetched from outside."""
import html.parser
import re
import sys
import xml.etree.ElementTree as ET

page_path, fixture = sys.argv[1], sys.argv[2]
page = open(page_path, encoding="utf-8").read()
problems = []


class Tables(html.parser.HTMLParser):
    """The text of every cell of the tables with an id, row by row."""

    def __init__(self):
        super().__init__()
        self.tables, self.current, self.row, self.cell = {}, None, None, None
        self.items, self.in_item = [], False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "table" and "id" in attrs:
            self.current = self.tables.setdefault(attrs["id"], [])
        elif tag == "tr" and self.current is not None:
            self.row = []
        elif tag in ("td", "th") and self.row is not None:
            self.cell = ""
        elif tag == "li":
            self.in_item, self.item = True, ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.row.append(self.cell.strip())
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.current.append(self.row)
            self.row = None
        elif tag == "table":
            self.current = None
        elif tag == "li" and self.in_item:
            self.items.append(self.item.strip())
            self.in_item = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.in_item:
            self.item += data


parser = Tables()
parser.feed(page)

# The class table, the figures only.
dash = "\u2013"
expected = [
    ["Child", "Days played", "Problems answered", "Accuracy", "Median time",
     "Highest number", "Best Climber", "Best Pede", "Best Vaders"],
    ["<b>&", "1", "1", "100%", "2.0 s", "3", dash, dash, dash],
    ["ANN", "5", "12", "67%", "4.5 s", "12", "340", "95", "210"],
    ["BEN", "3", "3", "67%", "2.5 s", "5", "90", dash, dash],
    ["CARLA", "2", "0", dash, dash, "8", dash, "66", dash],
    ['JO "Z", K', "1", "1", "0%", "4.0 s", "3", dash, dash, dash],
]
if parser.tables.get("class-table") != expected:
    problems.append("class table: %r" % parser.tables.get("class-table"))

# Every id once in the page.
ids = re.findall(r'\bid="([^"]*)"', page)
repeated = sorted({i for i in ids if ids.count(i) > 1})
if repeated:
    problems.append("ids used more than once: %r" % repeated)

# The facts to practise and the slowest facts of the one child with enough
# tries, ANN, the second child by name.
practise = [r for r in parser.tables.get("practise-2", [])]
if practise[1:] != [["7 x 8 = 56", "2 of 4", "50%", "5.3 s"],
                    ["24 / 6 = 4", "2 of 3", "67%", "7.0 s"]]:
    problems.append("practise: %r" % practise)
slowest = [r[0] for r in parser.tables.get("slowest-2", [])[1:]]
if slowest != ["24 / 6 = 4", "7 x 8 = 56", "9 - 4 = 5"]:
    problems.append("slowest: %r" % slowest)

# Names escaped: the raw characters never reach the markup.
for raw, shown in (("<b>&", "&lt;b&gt;&amp;"), ('JO "Z", K', "JO &quot;Z&quot;, K")):
    if shown not in page:
        problems.append("name not escaped: " + shown)
if "<b>&" in page:
    problems.append("a raw <b>& in the page")

# The lines left out, with where they are.
count = re.search(r'<p id="skipped-count">(\d+) lines were', page)
if not count or count.group(1) != "5":
    problems.append("skipped count: %r" % (count and count.group(1)))
places = [item.split(" ")[0].replace(fixture, "") for item in parser.items]
if places != ["ROOM1/ZARNIX.CSV:8", "ROOM1/ZARNIX.CSV:12", "ROOM1/ZARNIX.CSV:14",
              "ROOM1/ZARNIX.CSV:15", "ROOM2/ZARNIX.DAT:12"]:
    problems.append("skipped places: %r" % places)

# The folder with only the log is named, and /D is asked for.
if not re.search(r"ROOM3</code> has only the game log ZARNIX.DAT.*<b>/D</b>", page):
    problems.append("no notice about the folder without an answer record")

# A child section each, and every SVG well formed.
sections = page.count('<section class="child">')
if sections != 5:
    problems.append("child sections: %d" % sections)
svgs = re.findall(r"<svg\b.*?</svg>", page, re.S)
if len(svgs) < 5 * 2:
    problems.append("only %d SVG elements" % len(svgs))
for svg in svgs:
    try:
        ET.fromstring(svg)
    except ET.ParseError as error:
        problems.append("SVG not well formed (%s): %s" % (error, svg[:80]))

# Self-contained: no script, no outside file or address.
for pattern in (r"<script", r"<link\b", r"\bsrc=", r"url\(", r"@import", r"https?://(?!www\.w3\.org/2000/svg)"):
    if re.search(pattern, page):
        problems.append("reaches outside: " + pattern)

for p in problems:
    print("check_page:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
