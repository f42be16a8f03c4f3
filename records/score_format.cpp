// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/score_format.h"

#include "core/records_state.h"

#include <cctype>

namespace zarnix {

// Converts names and scores to and from fixed-width fields. trimmedRight undoes the padding of
// fitText, and scoreFieldValue undoes scoreField as long as the number fits in ten characters.
// Only the blank counts as padding; tabs are kept.
std::string fitText(std::string_view text, std::size_t width) {
    std::string fitted(text.substr(0, width));
    fitted.resize(width, ' ');
    return fitted;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string trimmedRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

std::string scoreField(long long score) {
    // The ten blanks in front ensure that there are ten characters to cut: 250 becomes seven
    // blanks and "250".
    const std::string text = std::string(10, ' ') + std::to_string(score);
    return text.substr(text.size() - 10);
}

long long scoreFieldValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') {
        ++i;
    }
    bool negative = i < field.size() && field[i] == '-';
    if (negative) {
        ++i;
    }
    long long value = 0;
    // Stops at the first character that is not a digit, so "12x4" gives 12 and a field without
    // digits gives 0.
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

} // namespace zarnix
