// SPDX-License-Identifier: GPL-3.0-or-later
// Rows from a page, checked with the report's own readers before they join
// a class's record: what the report could not read never gets in.
#pragma once

#include "server/class_files.h"

#include <string>
#include <string_view>

namespace zarnix::server {

inline constexpr std::size_t longestRow = 1024;
inline constexpr std::size_t longestHead = 1024;

// A page sends a row as the game appended it: the file's head first when
// its own file was empty, then one whole record.
struct CheckedRow {
    std::string_view head;
    std::string_view record;
    std::string error; // why the body is not one row; empty when it is
};

CheckedRow checkRow(RowFile file, std::string_view body);

} // namespace zarnix::server
