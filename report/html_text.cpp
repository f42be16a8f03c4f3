// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_text.h"

#include "platform/html_text.h"

#include <cmath>
#include <cstdio>

namespace zarnix::report {

// Turns text and numbers into strings for the page, leaving the escaping to the platform's
// function.
std::string escaped(std::string_view text) {
    return htmlEscaped(text);
}

std::string percentText(double fraction) {
    // Halves round away from zero: 0.125 becomes 12.5, then "13%".
    return std::to_string(static_cast<long>(std::lround(fraction * 100.0))) + "%";
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace zarnix::report
