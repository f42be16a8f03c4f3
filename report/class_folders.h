#pragma once

#include <string>
#include <vector>

#include "report/class_figures.h"

namespace zarnix::report {

inline constexpr std::string_view answerRecordName = "ZARNIX.CSV";
inline constexpr std::string_view gameLogName = "ZARNIX.DAT";

// Reads ZARNIX.CSV and ZARNIX.DAT of every folder into one class. A file
// that is there but cannot be read gets one line on standard error.
ClassFigures readClassFolders(const std::vector<std::string>& folders, const Filter& filter);

// Whether any folder held either file.
bool foundAnyFile(const ClassFigures& figures);

} // namespace zarnix::report
