// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary argument lists (split at NUL bytes) to zarnix-sim's option
// reader: an argument list is read or refused with a UsageError. --keys is
// left out, since it reads a file named by the input.
#include "platform/headless/sim_options.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    for (const std::string& argument : arguments) {
        if (argument == "--keys") {
            return 0;
        }
    }
    try {
        zarnix::sim::parseSimArguments(arguments);
    } catch (const zarnix::sim::UsageError&) {
    }
    return 0;
}
