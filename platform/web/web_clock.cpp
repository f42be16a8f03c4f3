// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_clock.h"

#include <charconv>

namespace zarnix {

// Reads the clock rate from text with from_chars, which must consume every character: "2.5" stops
// at the point and gives 1.
int clockRateAsked(std::string_view asked) {
    int rate = 0;
    const char* end = asked.data() + asked.size();
    const auto read = std::from_chars(asked.data(), end, rate);
    if (read.ec != std::errc{} || read.ptr != end || rate < 1 || rate > fastestClockRate) {
        return 1;
    }
    return rate;
}

} // namespace zarnix
