// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_information.h"

#include <cstdio>

namespace zarnix {

// Scans the arguments in order and stops at the first exact --help or --version, printing its text
// to standard output; with neither present it prints nothing and returns false.
bool answeredInformation(const std::vector<std::string_view>& arguments,
                         const ProgramInformation& program) {
    for (const std::string_view argument : arguments) {
        if (argument == "--help") {
            std::fwrite(program.usage.data(), 1, program.usage.size(), stdout);
            return true;
        }
        if (argument == "--version") {
            // A string_view need not end in a null, so each length goes along as an int precision.
            std::printf("%.*s %.*s\n", static_cast<int>(program.name.size()), program.name.data(),
                        static_cast<int>(program.version.size()), program.version.data());
            return true;
        }
    }
    return false;
}

} // namespace zarnix
