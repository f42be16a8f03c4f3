// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The layout of the manual built into docreader: 659 records of 80 bytes,
// records 0, 1 and 658 empty, the text in records 2..657, twelve pages each
// closed by its footer and 31 section heads.
namespace docreader {

inline constexpr int recordCount = 659;
inline constexpr int recordSize = 80;
inline constexpr int maxLineLength = 65;
inline constexpr int firstTextRecord = 2;
inline constexpr int lastTextRecord = recordCount - 2;
inline constexpr int textLineCount = lastTextRecord - firstTextRecord + 1;
inline constexpr int pageCount = 12;
inline constexpr int headCount = 31;
// The longest manual file that can hold: every line at its longest, each
// ended by CR LF.
inline constexpr std::size_t largestManualBytes =
    static_cast<std::size_t>(textLineCount) * (maxLineLength + 2);

struct LayoutError {
    int line; // 1-based line of the manual file, 0 for the whole file
    std::string reason;
};

std::string pageFooter(int page);
bool isSectionHead(std::string_view line);
std::vector<std::string> splitLines(std::string_view text);

// The manual file holds the text records 2..657, one per line.
std::optional<LayoutError> checkManualLayout(const std::vector<std::string>& lines);

// The manual file's lines, read (never past largestManualBytes, so that a
// device or an endless pipe is refused) and checked; none, after one line
// on standard error naming the file and what is wrong.
std::optional<std::vector<std::string>> readCheckedManual(const char* path);

// C++ source defining docreader::manualRecords from checked lines.
std::string recordsSource(const std::vector<std::string>& lines);

} // namespace docreader
