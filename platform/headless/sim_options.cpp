// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/sim_options.h"

#include "platform/headless/screen_files.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace zarnix::sim {

namespace {

// Both limits are included and the whole text must be the number. from_chars accepts no leading
// blank or plus sign, and "12x" fails because the parse stops before the end.
std::optional<std::int64_t> readNumber(std::string_view s, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const auto* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, value);
    if (s.empty() || result.ec != std::errc{} || result.ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Days from 1970-01-01 in the Gregorian calendar. Years are taken to start in March, which puts
// the leap day last. For 2000-01-01 the year becomes 1999, so era is 4, yearOfEra 399, dayOfYear
// 306 and dayOfEra 146037; the result is 584388 + 146037 - 719468 = 10957.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March,
    // 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146'097 + dayOfEra - 719'468;
}

// The month must be 1..12, as it indexes the table; parseClock checks it before calling.
int daysInMonth(std::int64_t year, std::int64_t month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// At most `limit` + 1 bytes of `in`: a byte more than allowed tells that
// there is too much.
std::string readAtMost(std::istream& in, std::size_t limit) {
    std::string text;
    for (std::istreambuf_iterator<char> byte(in), end; byte != end && text.size() <= limit;
         ++byte) {
        text += *byte;
    }
    return text;
}

std::vector<ScriptLine> readScript(const std::string& name) {
    std::string text;
    if (name == "-") {
        text = readAtMost(std::cin, largestKeyScript);
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            throw UsageError("cannot read the key script " + name);
        }
        // The iterator reads the stream's buffer directly, so an exception from there doesn't
        // become a stream state and has to be caught here.
        try {
            text = readAtMost(in, largestKeyScript);
        } catch (const std::ios_base::failure& e) { // a folder, a read error
            throw UsageError("cannot read the key script " + name + ": " + e.code().message());
        }
    }
    // A script of exactly the limit is still accepted.
    if (text.size() > largestKeyScript) {
        throw UsageError("the key script " + name + " is larger than " +
                         std::to_string(largestKeyScript >> 20) + " MiB");
    }
    try {
        return parseKeyScript(text);
    } catch (const ScriptError& e) {
        throw UsageError(name + " line " + std::to_string(e.lineNumber) + ": " + e.what());
    }
}

// Names match in lower case only. The codes don't follow the order of the usage text: ega is 3 and
// mcga 4.
int adapterCode(const std::string& name) {
    if (name == "cga") {
        return 2;
    }
    if (name == "ega") {
        return 3;
    }
    if (name == "mcga") {
        return 4;
    }
    if (name == "vga") {
        return 5;
    }
    throw UsageError("--adapter takes cga, mcga, ega or vga, not \"" + name + "\"");
}

// The same limit that readCount in key_script.cpp sets for script times and delays.
constexpr std::int64_t largestTime = 1'000'000'000'000;

// Splits at the first colon, so the path may hold more: "500:a:b.png" is time 500 and path
// "a:b.png". With "end" the time stays empty, and an empty time as in ":a.png" is refused.
Shot readShot(const std::string& value) {
    const auto colon = value.find(':');
    if (colon == std::string::npos || colon + 1 == value.size()) {
        throw UsageError("--shot takes T:FILE or end:FILE, not \"" + value + "\"");
    }
    Shot shot;
    shot.path = value.substr(colon + 1);
    const std::string when = value.substr(0, colon);
    if (when != "end") {
        shot.hundredths = readNumber(when, 0, largestTime);
        if (!shot.hundredths) {
            throw UsageError("--shot needs a time in hundredths or end, not \"" + when + "\"");
        }
    }
    // Checked here so that a wrong ending stops the program before the run, not when the picture
    // is due.
    if (!isScreenFileName(shot.path)) {
        throw UsageError("a screen file ends in .pcx, .png or .txt: \"" + shot.path + "\"");
    }
    return shot;
}

} // namespace

std::optional<std::int64_t> parseClock(std::string_view text) {
    // The length test comes first; it keeps the indexes and substr calls below within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = readNumber(text.substr(0, 4), 1980, 2099);
    const auto month = readNumber(text.substr(5, 2), 1, 12);
    const auto hour = readNumber(text.substr(11, 2), 0, 23);
    const auto minute = readNumber(text.substr(14, 2), 0, 59);
    const auto second = readNumber(text.substr(17, 2), 0, 59);
    if (!year || !month || !hour || !minute || !second) {
        return std::nullopt;
    }
    // The day is read last because its limit needs a valid year and month: 29 passes for February
    // 2000 but not for 2001.
    const auto day = readNumber(text.substr(8, 2), 1, daysInMonth(*year, *month));
    if (!day) {
        return std::nullopt;
    }
    // For 2000-01-01T10:00:00 this is 10957 * 86400 + 36000 = 946720800, the value of
    // defaultStartSeconds.
    return daysFromCivil(*year, *month, *day) * 86'400 + *hour * 3600 + *minute * 60 + *second;
}

std::optional<int> parseUtcOffset(std::string_view text) {
    if (text == "Z") {
        return 0;
    }
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') {
        return std::nullopt;
    }
    const auto hours = readNumber(text.substr(1, 2), 0, 14);
    const auto minutes = readNumber(text.substr(4, 2), 0, 59);
    // The hour limit alone would let "+14:30" through, so the sum is tested as well.
    if (!hours || !minutes || *hours * 60 + *minutes > 14 * 60) {
        return std::nullopt;
    }
    // "+05:30" gives 18000 + 1800 = 19800, and "-05:30" the negative of it.
    const auto seconds = static_cast<int>(*hours * 3600 + *minutes * 60);
    return text[0] == '-' ? -seconds : seconds;
}

SimOptions parseSimArguments(const std::vector<std::string>& args) {
    SimOptions options;
    std::size_t i = 0;
    // Moves i onto the value, and the loop's own ++i then steps past it. The next word is taken
    // whatever it looks like, so "--log --seed" names a log file "--seed".
    auto value = [&](const std::string& option) -> std::string {
        if (i + 1 >= args.size()) {
            throw UsageError(option + " needs a value");
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        // A reference to the element, so arg still names the option after value() has moved i.
        const std::string& arg = args[i];
        if (arg == "--") {
            for (++i; i < args.size(); ++i) {
                options.commandLine += (options.commandLine.empty() ? "" : " ") + args[i];
            }
            break;
        }
        if (arg == "--seed") {
            const auto v = value(arg);
            const auto seed = readNumber(v, 0, 0xFFFF'FFFF);
            if (!seed) {
                throw UsageError("--seed takes a whole number 0..4294967295, not \"" + v + "\"");
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (arg == "--clock") {
            const auto v = value(arg);
            const std::string_view text = v;
            constexpr std::size_t offsetAt = 19;
            const auto seconds = parseClock(text.substr(0, offsetAt));
            // Exactly 19 characters mean an offset of 0. The size test also guards substr, which
            // throws when it starts past the end; a shorter text is then refused through
            // parseClock.
            const auto offset = text.size() > offsetAt ? parseUtcOffset(text.substr(offsetAt)) : 0;
            if (!seconds || !offset) {
                throw UsageError("--clock takes YYYY-MM-DDTHH:MM:SS (1980..2099), then "
                                 "+HH:MM, -HH:MM or Z when wanted, not \"" +
                                 v + "\"");
            }
            options.startSeconds = *seconds;
            options.utcOffsetSeconds = *offset;
        } else if (arg == "--adapter") {
            options.adapter = adapterCode(value(arg));
        } else if (arg == "--keys") {
            options.script = readScript(value(arg));
        } else if (arg == "--until") {
            const auto v = value(arg);
            const auto until = readNumber(v, 0, largestTime);
            if (!until) {
                throw UsageError("--until takes a time in hundredths, not \"" + v + "\"");
            }
            options.untilHundredths = *until;
        } else if (arg == "--shot") {
            options.shots.push_back(readShot(value(arg)));
        } else if (arg == "--log") {
            options.logPath = value(arg);
        } else if (arg == "--exe") {
            options.exePath = value(arg);
        } else {
            throw UsageError("unknown option \"" + arg + "\" (the game's own options go after --)");
        }
    }
    return options;
}

} // namespace zarnix::sim
