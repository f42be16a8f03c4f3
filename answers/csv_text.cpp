// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers/csv_text.h"

namespace zarnix::answers {

namespace {

constexpr char guard = '\'';

// Whether a spreadsheet would take the text for a formula, once any
// apostrophes in front are passed over.
bool startsLikeAFormula(std::string_view text) {
    const std::size_t first = text.find_first_not_of(guard);
    return first != std::string_view::npos &&
           std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

} // namespace

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos &&
        (text.empty() || text.front() != guard)) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string spreadsheetText(std::string_view text) {
    return startsLikeAFormula(text) ? guard + std::string(text) : std::string(text);
}

std::string_view unguardedText(std::string_view field) {
    if (field.empty() || field.front() != guard || !startsLikeAFormula(field)) {
        return field;
    }
    return field.substr(1);
}

} // namespace zarnix::answers
