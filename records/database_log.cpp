// SPDX-License-Identifier: GPL-3.0-or-later
// ZARNIX.DAT: a plain text log of finished games, one three-line record a
// game, under a head written once into a new or empty file.
#include <cstdio>
#include <string>

#include "core/program.h"
#include "platform/version.h"
#include "records/database_log.h"
#include "records/records.h"
#include "records/score_format.h"

namespace zarnix {

namespace {

// Turns a finished game into text and hands it to the kit to be appended. appendDatabaseRecord is
// the one place that reads the date and clock; the functions that build text take what they need
// as arguments, so their result depends on nothing else but the program state passed in. It builds
// the head for every record, and passes it apart from the record.
const char* const lineEnd = "\r\n";

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

std::string databaseHead() {
    std::string head;
    head += lineEnd;
    head += "Zarnix Version " + std::string(houseVersion) + " Database File" + lineEnd;
    head += std::string(32, '-') + lineEnd;
    head += lineEnd;
    head += std::string("Use the DOS \"DEL\" command to delete this file, then run the program") +
            lineEnd;
    head += std::string("with the \"/D\" command line parameter to create a new database file.") +
            lineEnd;
    head += std::string(67, '-') + lineEnd;
    return head;
}

// The suffix is settled before the hour is reduced; the other way round, 13 would already be 1 and
// read as AM. For 13 and 5 the result is " 1:05 PM", the blank keeping the field as wide as for 10
// to 12.
std::string twelveHourTime(int hour, int minute) {
    std::string suffix = hour < 12 ? " AM" : " PM";
    if (hour > 12) {
        hour -= 12;
    }
    std::string hourText = std::to_string(hour);
    if (hourText.size() < 2) {
        hourText = " " + hourText;
    }
    return hourText + ":" + twoDigits(minute) + suffix;
}

std::string databaseRecord(const Program& p, CalendarDate date, ClockTime time) {
    // Fixed widths keep the columns of successive records in line: a longer name loses its end, a
    // shorter one is padded.
    std::string player = "Player = " + fitText(p.records.playerName, 18) +
                         "Score =" + fitText(numberText(p.game.gameScore), 18) +
                         "  Game = " + fitText(std::string(gameName(p.game.currentGame)), 15);
    std::string when = "  Date = " + twoDigits(date.month) + "-" + twoDigits(date.day) + "-" +
                       std::to_string(date.year) +
                       "   Time = " + twelveHourTime(time.hour, time.minute) +
                       "  Problem Types = " + p.problem.operatorSet +
                       "  HighNum =" + numberText(p.problem.highestNumber);
    return std::string(lineEnd) + player + lineEnd + when + lineEnd;
}

void appendDatabaseRecord(Program& p) {
    const std::string record = databaseRecord(p, p.kit.date(), p.kit.clock());
    const std::string head = databaseHead();
    p.kit.appendFile(p.config.databaseFilePath,
                     std::vector<std::uint8_t>(record.begin(), record.end()),
                     std::vector<std::uint8_t>(head.begin(), head.end()));
}

} // namespace zarnix
