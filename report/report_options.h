// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/class_figures.h"

namespace zarnix::report {

struct ReportOptions {
    std::string output; // empty: the default name
    bool open = false;
    bool help = false;
    bool version = false;
    Filter filter;
    std::vector<std::string> folders; // empty: the desktop game's folder
};

inline constexpr std::string_view reportUsage =
    "usage: zarnix-report [-o FILE] [--open] [--player NAME] [--from DATE] [--to DATE] "
    "[FOLDER...]\n"
    "       zarnix-report --help | --version\n";

// The options of the command line, or a one-line reason why they are wrong.
std::optional<ReportOptions> parseReportOptions(const std::vector<std::string>& args,
                                                std::string& error);

} // namespace zarnix::report
