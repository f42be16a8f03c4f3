// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/kit.h"

namespace zarnix {

struct Program;

// The head a new or empty file gets before its first record.
std::string databaseHead();
// The time field of a record: " 9:05 AM", "12:30 PM".
std::string twelveHourTime(int hour, int minute);
// One record (empty line, player line, date line), with CR LF line ends.
std::string databaseRecord(const Program& p, CalendarDate date, ClockTime time);

} // namespace zarnix
