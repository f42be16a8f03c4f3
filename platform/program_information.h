// SPDX-License-Identifier: GPL-3.0-or-later
// --help and --version, answered alike by every program of the house.
#pragma once

#include <string_view>
#include <vector>

namespace zarnix {

struct ProgramInformation {
    std::string_view name;    // as --version shows it
    std::string_view version; // the house's version (platform/version.h)
    std::string_view usage;   // the whole text of --help
};

// When one of `arguments` is --help or --version, writes the usage text or
// the name and version to standard output and says so; the first of the
// two counts.
bool answeredInformation(const std::vector<std::string_view>& arguments,
                         const ProgramInformation& program);

} // namespace zarnix
