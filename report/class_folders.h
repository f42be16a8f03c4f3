// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "report/class_figures.h"

namespace zarnix::report {

inline constexpr std::string_view answerRecordName = "ZARNIX.CSV";
inline constexpr std::string_view gameLogName = "ZARNIX.DAT";

// Reads ZARNIX.CSV and ZARNIX.DAT of every folder into one class, each file
// once however many names lead to it; records of days outside `days` are
// left out. A file that is there but cannot be read, or is no regular
// file, gets one line on standard error and a word in its folder's figures.
ClassFigures readClassFolders(const std::vector<std::string>& folders, const Filter& filter,
                              const DayRange& days = {});

// Whether any folder held either file.
bool foundAnyFile(const ClassFigures& figures);

} // namespace zarnix::report
