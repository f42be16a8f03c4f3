// SPDX-License-Identifier: GPL-3.0-or-later
// Civil dates to day numbers and back, after the proleptic Gregorian
// calendar, so that days and weeks can be counted without the C library's
// time zone machinery: every time in the files is already local.
#include "report/calendar.h"

#include <array>
#include <cstdio>

namespace zarnix::report {

namespace {

// Converts between dates and day counts by integer arithmetic alone, and reads and writes dates as
// text on top of that. Parsing goes through parseDigits and isValidDate before dayNumber, which
// itself checks nothing; the text functions go back through dateOf.
const std::array<const char*, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12 here; isValidDate tests it before it asks for the days.
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

} // namespace

// Counts years from March, so that a leap day is the last day of its year and shifts no month
// after it. For 1970-01-01 the year is 1969, in era 4 at year 369 and day 306: 4 * 146097 + 135080
// - 719468 = 0.
DayNumber dayNumber(Date date) {
    const int y = date.month <= 2 ? date.year - 1 : date.year;
    // Division rounds toward zero, so negative years are shifted first to land in the era below.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int shiftedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
    const int dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date dateOf(DayNumber day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365; otherwise the last days of an era would give
    // a year too many.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    Date date;
    date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

bool isValidDate(Date date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

DayNumber weekStart(DayNumber day) {
    // 1970-01-01 was a Thursday, three days after a Monday.
    const int sinceMonday = ((day + 3) % 7 + 7) % 7;
    return day - sinceMonday;
}

// Signs and blanks are refused, unlike in the C library's number readers. Nothing guards against
// overflow, so `digits` must stay small.
std::optional<int> parseDigits(std::string_view text, std::size_t digits) {
    if (text.size() != digits) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<DayNumber> parseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = parseDigits(text.substr(0, 4), 4);
    const auto month = parseDigits(text.substr(5, 2), 2);
    const auto day = parseDigits(text.substr(8, 2), 2);
    // Day 30 of February has the right form but is refused here.
    if (!year || !month || !day || !isValidDate({*year, *month, *day})) {
        return std::nullopt;
    }
    return dayNumber({*year, *month, *day});
}

std::string isoDateText(DayNumber day) {
    const Date date = dateOf(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string longDateText(DayNumber day) {
    const Date date = dateOf(day);
    return shortDateText(day) + " " + std::to_string(date.year);
}

std::string shortDateText(DayNumber day) {
    const Date date = dateOf(day);
    return std::to_string(date.day) + " " + monthNames[static_cast<std::size_t>(date.month - 1)];
}

} // namespace zarnix::report
