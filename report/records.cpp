// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/records.h"

namespace zarnix::report {

// Holds the rules the readers share: counting refused lines, finding line ends in a file read by
// pieces, turning operation signs into bits and checking text. findLineEnd reports an unfinished
// line as npos, and passLineEnd turns that into how much of the piece can be given up. isCleanText
// goes through the text one UTF-8 sequence at a time, taking its length from the first byte, then
// testing the following bytes, then the decoded value.
void SkippedLines::add(std::string_view file, long line, std::string_view reason) {
    ++count;
    // From the 201st line on only the count grows, so a badly damaged file cannot fill the memory.
    if (first.size() < listed) {
        first.push_back({std::string(file), line, std::string(reason)});
    }
}

std::string_view DayRange::reasonAgainst(DayNumber day) const {
    // Both ends of the range belong to it.
    if (day < first) {
        return "the date is before 1990: the computer's clock was wrong";
    }
    if (day > last) {
        return "the date is after the day of this report: the computer's clock was wrong";
    }
    return {};
}

LineEnd findLineEnd(std::string_view text, std::size_t at, bool last) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
        return {};
    }
    if (text[end] == '\n') {
        return {end, end + 1};
    }
    // With a byte after the CR the case is clear: "ab\r\ncd" gives 2 and 4, "ab\rcd" gives 2 and
    // 3.
    if (end + 1 < text.size()) {
        return {end, text[end + 1] == '\n' ? end + 2 : end + 1};
    }
    return last ? LineEnd{end, end + 1} : LineEnd{};
}

bool passLineEnd(std::string_view text, std::size_t& at, bool last) {
    const LineEnd end = findLineEnd(text, at, last);
    if (end.next == std::string_view::npos) {
        // A CR at the end is held back, so that an LF opening the next piece joins it and is not
        // taken for another line end.
        at = text.size() - (!last && !text.empty() && text.back() == '\r' ? 1 : 0);
        return last;
    }
    at = end.next;
    return true;
}

bool operationOfSign(char sign, Operation& operation) {
    for (std::size_t i = 0; i < operationCount; ++i) {
        if (operationSigns[i] == sign) {
            operation = static_cast<Operation>(i);
            return true;
        }
    }
    return false;
}

bool parseOperationSet(std::string_view text, OperationSet& set) {
    set = 0;
    for (char sign : text) {
        Operation operation;
        if (!operationOfSign(sign, operation)) {
            return false;
        }
        // Repeated signs set the same bit again: "++++" gives 1, "+x" gives 1 | 4 = 5.
        set |= 1u << indexOf(operation);
    }
    return set != 0;
}

std::string operationSetText(OperationSet set) {
    std::string text;
    for (std::size_t i = 0; i < operationCount; ++i) {
        if ((set & (1u << i)) != 0) {
            text += operationSigns[i];
        }
    }
    return text;
}

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

namespace {

// Length of the UTF-8 sequence that starts with `lead`, 0 when none does.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong ones.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

std::uint32_t codePoint(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // The shift leaves the payload bits of the first byte, 0x1F for two bytes and 0x07 for four.
    // C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    std::uint32_t value = length == 1 ? byte(0) : byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        value = value << 6 | (byte(i) & 0x3Fu);
    }
    return value;
}

bool continuationsAt(std::string_view text, std::size_t at, std::size_t length) {
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return false;
        }
    }
    return true;
}

bool isAllowedCodePoint(std::uint32_t value, std::size_t length, bool lineBreaks) {
    if (lineBreaks && (value == '\t' || value == '\n' || value == '\r')) {
        return true;
    }
    // Smallest value that needs each length; E0 9F BF decodes to 0x7FF, below 0x800, and is
    // refused.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = value < smallest[length];
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    const bool control = value < 0x20 || (value >= 0x7F && value < 0xA0);
    return !overlong && !surrogate && !control && value <= 0x10FFFF;
}

} // namespace

bool isCleanText(std::string_view text, bool lineBreaks) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        // The order matters: the sequence must fit in the text before its bytes are read.
        if (length == 0 || at + length > text.size() || !continuationsAt(text, at, length) ||
            !isAllowedCodePoint(codePoint(text, at, length), length, lineBreaks)) {
            return false;
        }
        at += length;
    }
    return true;
}

} // namespace zarnix::report
