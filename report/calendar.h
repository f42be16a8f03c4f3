// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarnix::report {

// A day as the number of days since 1970-01-01 (negative before).
using DayNumber = int;

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
};

// A moment on the wall clock where it happened: the local day and the
// seconds since that day's midnight. Sorting by it orders a child's play.
struct Moment {
    DayNumber day = 0;
    int second = 0;

    friend auto operator<=>(const Moment&, const Moment&) = default;
};

DayNumber dayNumber(Date date);
Date dateOf(DayNumber day);
bool isValidDate(Date date);
// Monday of the ISO week the day is in.
DayNumber weekStart(DayNumber day);

// "2026-12-21"; nothing for any other form or a day that does not exist.
std::optional<DayNumber> parseIsoDate(std::string_view text);
// A whole number of exactly `digits` decimal digits.
std::optional<int> parseDigits(std::string_view text, std::size_t digits);

std::string isoDateText(DayNumber day);
// "21 Dec 2026"
std::string longDateText(DayNumber day);
// "21 Dec"
std::string shortDateText(DayNumber day);

} // namespace zarnix::report
