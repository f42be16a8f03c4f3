# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a generated answer record (ZARNIX.CSV) to standard output:
ROWS answers of CHILDREN children over twelve weeks, every game and
operation, about four answers in five right. With GAME_LOG, also a game
log (ZARNIX.DAT) there of a game of each child's in every game a day. The
same arguments always give the same files.

Usage: make_answers.py ROWS CHILDREN [GAME_LOG]"""
import datetime
import os
import random
import re
import sys

rows, children = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(1)
games = ["Climber", "Pede", "Vaders"]
names = ["CHILD %02d" % i for i in range(children)]
out = sys.stdout
# The header as the game writes it, from its one place in the source.
columns = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "answers", "answer_columns.h")
declaration = re.search(r"answerHeader\s*=\s*(.*?);", open(columns).read(), re.S).group(1)
header = "".join(re.findall(r'"([^"]*)"', declaration))
out.write(header + "\n")
first_day = 738000  # 29 July 2021
for i in range(rows):
    day = datetime.date.fromordinal(first_day + (i * 84) // rows)
    second = 9 * 3600 + (i * 7) % 20000
    stamp = "%sT%02d:%02d:%02d+01:00" % (day.isoformat(), second // 3600, second // 60 % 60, second % 60)
    op = "+-x/"[rng.randrange(4)]
    x, y = rng.randint(1, 12), rng.randint(1, 12)
    if op == "+":
        a, b, result = x, y, x + y
    elif op == "-":
        x, y = max(x, y) + 1, min(x, y)
        x = min(x, 12)
        if x <= y:
            x, y = 2, 1
        a, b, result = x, y, x - y
    elif op == "x":
        a, b, result = x, y, x * y
    else:
        a, b, result = x * y, y, x
    right = rng.random() < 0.8
    game = games[i % 3]
    if game == "Pede":
        shown = '" %d %s %d = %d"' % (a, op, b, result if right else result + 1)
        response = "T"
    elif game == "Vaders":
        shown = "%d %s ? = %d" % (a, op, result)
        response = str(b if right else b + 1)
    else:
        shown = " %d %s %d = ?" % (a, op, b)
        response = str(result if right else result + 2)
    out.write("%s,%s,%s,+-x/,12,%d,%s,%d,%d,%s,%s,%d,%.1f,%016x-%d\n" % (
        stamp, names[i % children], game, a, op, b, result, shown, response,
        1 if right else 0, rng.uniform(0.8, 12.0), i % children, i))

if len(sys.argv) > 3:
    log_games = ["ZARNIX CLIMBER", "ZARNIXPEDE", "ZARNIXVADERS"]
    with open(sys.argv[3], "w", newline="") as log:
        for day in range(84):
            date = datetime.date.fromordinal(first_day + day)
            for name in names:
                for k, game in enumerate(log_games):
                    player = ("Player = " + name).ljust(27) + ("Score = %d" % rng.randint(10, 990)).ljust(25)
                    log.write("\r\n" + (player + "  Game = " + game).ljust(76) + "\r\n" +
                              "  Date = %02d-%02d-%04d   Time = 10:%02d AM  Problem Types = +-x/  HighNum = 12\r\n"
                              % (date.month, date.day, date.year, 10 * k))
