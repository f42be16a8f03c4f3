// SPDX-License-Identifier: GPL-3.0-or-later
#include "docreader/manual_layout.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "platform/version.h"

namespace docreader {

namespace {

using zarnix::houseVersion;
using zarnix::joinedText;

// Checks that the manual's text has the fixed layout its records need, and writes those records as
// C++ source. readCheckedManual reads the file, splits it into lines and passes them to
// checkManualLayout, which tests line count, characters, page footers and section heads in that
// order and stops at the first error. recordsSource does no checks of its own and expects lines
// that have passed. pageFooter and isSectionHead define what a footer and a head look like, both
// for the checks here and for the web page's builder.
constexpr std::string_view footerStart = "Zarnix V";
constexpr std::string_view footerEnd = " Documentation - Page ";
constexpr std::string_view footerText = joinedText<footerStart, houseVersion, footerEnd>;
constexpr std::string_view headOpen = "/**** ";
constexpr std::string_view headClose = " ****/";

// The result is a view into the argument and must not outlive its text.
std::string_view trimmedLeft(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

bool isBlank(std::string_view line) {
    return trimmedLeft(line).empty();
}

// Ignores the indentation and the page number on purpose: a footer with either wrong is still
// counted as one, and checkPages can then say how it should read.
bool looksLikeFooter(const std::string& line) {
    return trimmedLeft(line).starts_with(footerText);
}

LayoutError lineError(int index, std::string reason) {
    return {index + 1, std::move(reason)};
}

std::optional<LayoutError> checkCharacters(const std::vector<std::string>& lines) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (line.size() > static_cast<std::size_t>(maxLineLength)) {
            return lineError(i, "line is " + std::to_string(line.size()) +
                                    " characters long; a record holds at most " +
                                    std::to_string(maxLineLength));
        }
        // Works whether char is signed or not: a byte above 127 is either negative, so below the
        // blank, or greater than '~'.
        const auto bad =
            std::find_if(line.begin(), line.end(), [](char c) { return c < ' ' || c > '~'; });
        if (bad != line.end()) {
            return lineError(i, "line holds a character that is not printable ASCII "
                                "(tabs and control characters are not allowed)");
        }
        if (!line.empty() && line.back() == ' ') {
            return lineError(i, "line ends in a blank");
        }
    }
    return std::nullopt;
}

// The count is checked first, so the page numbers compared below run from 1 to pageCount. The
// lines must not be empty, as the last one is looked at.
std::optional<LayoutError> checkPages(const std::vector<std::string>& lines) {
    const auto pages = std::count_if(lines.begin(), lines.end(), looksLikeFooter);
    if (pages != pageCount) {
        return LayoutError{0, "the manual has " + std::to_string(pages) + " pages; it needs " +
                                  std::to_string(pageCount) + ", each closed by its footer"};
    }
    int page = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // The number goes up only when the line looks like a footer, as && skips the rest
        // otherwise. If the third footer says page 4, the message asks for page 3.
        if (looksLikeFooter(line) && line != pageFooter(++page)) {
            return lineError(i, "page footer should read \"" + pageFooter(page) + "\"");
        }
    }
    if (!looksLikeFooter(lines.back())) {
        return lineError(static_cast<int>(lines.size()) - 1,
                         "the last line must be the footer of page " + std::to_string(pageCount));
    }
    return std::nullopt;
}

std::optional<LayoutError> checkHeads(const std::vector<std::string>& lines) {
    int heads = 0;
    bool textSeen = false;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const bool head = isSectionHead(line);
        if (!head && trimmedLeft(line).starts_with("/****")) {
            return lineError(i, "section head should read /**** TITLE ****/ "
                                "with the title in capitals");
        }
        // Only blank lines may come before the first head; sectionsOf would drop any text there
        // from the web page.
        if (head) {
            ++heads;
        } else if (!textSeen && !isBlank(line) && heads == 0) {
            return lineError(i, "text before the first section head");
        }
        textSeen = textSeen || !isBlank(line);
    }
    if (heads != headCount) {
        return LayoutError{0, "the manual has " + std::to_string(heads) +
                                  " section heads; it needs " + std::to_string(headCount)};
    }
    return std::nullopt;
}

// Quotes and backslashes are the only characters escaped, since checkCharacters lets through
// nothing but printable ASCII. The line break written at the end is where the viewer cuts a
// record's text.
std::string cLiteral(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\\n\"";
}

} // namespace

std::string pageFooter(int page) {
    return std::string(15, ' ') + std::string(footerText) + std::to_string(page);
}

bool isSectionHead(std::string_view line) {
    const std::string_view text = trimmedLeft(line);
    if (!text.starts_with(headOpen) || !text.ends_with(headClose) ||
        text.size() <= headOpen.size() + headClose.size()) {
        return false;
    }
    const std::string_view title =
        text.substr(headOpen.size(), text.size() - headOpen.size() - headClose.size());
    return title.front() != ' ' && title.back() != ' ' &&
           std::none_of(title.begin(), title.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A line break at the very end adds no empty line: "a\n" gives one line, "a\n\nb" three, and empty
// text none. A carriage return before the break is dropped. The lines are copies, so the text may
// go afterwards.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        // Must come before the prefix is removed: npos + 1 is 0, so nothing would be removed and
        // the loop would not end.
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<LayoutError> checkManualLayout(const std::vector<std::string>& lines) {
    if (lines.size() != static_cast<std::size_t>(textLineCount)) {
        return LayoutError{0, "the manual has " + std::to_string(lines.size()) +
                                  " lines; it needs exactly " + std::to_string(textLineCount) +
                                  " (records " + std::to_string(firstTextRecord) + " to " +
                                  std::to_string(lastTextRecord) + ")"};
    }
    if (auto error = checkCharacters(lines)) {
        return error;
    }
    if (auto error = checkPages(lines)) {
        return error;
    }
    return checkHeads(lines);
}

std::string recordsSource(const std::vector<std::string>& lines) {
    std::string out = "// Made from docreader/manual.txt by docreader-records.\n"
                      "#include \"docreader/manual_records.h\"\n\n"
                      "namespace docreader {\n\n"
                      "const char manualRecords[recordCount][recordSize] = {\n";
    const std::string empty = "    " + cLiteral("") + ",\n";
    // Two empty records come before the text and one after it, so the line at index 0 becomes
    // record 2. Changing their number shifts every record the viewer asks for.
    out += empty + empty;
    for (const std::string& line : lines) {
        out += "    " + cLiteral(line) + ",\n";
    }
    out += empty + "};\n\n} // namespace docreader\n";
    return out;
}

std::optional<std::vector<std::string>> readCheckedManual(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // One byte more than a manual can hold is enough to refuse it.
    std::string text(largestManualBytes + 1, '\0');
    if (in) {
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Reading a file shorter than the buffer sets both the fail and the end flag, which is the
    // normal case. Failure without the end flag means that the file did not open or could not be
    // read.
    if (!in && !in.eof()) {
        std::cerr << path << ": cannot be read\n";
        return std::nullopt;
    }
    // Cuts off the zero bytes the buffer was filled with, which would otherwise count as text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > largestManualBytes) {
        std::cerr << path << ": error: larger than any manual can be (at most "
                  << largestManualBytes << " bytes)\n";
        return std::nullopt;
    }
    auto lines = splitLines(text);
    if (const auto error = checkManualLayout(lines)) {
        std::cerr << path << ":";
        // An error in one line prints as "path:12: error: ...", one about the whole manual as
        // "path: error: ...".
        if (error->line > 0) {
            std::cerr << error->line << ":";
        }
        std::cerr << " error: " << error->reason << "\n";
        return std::nullopt;
    }
    return lines;
}

} // namespace docreader
