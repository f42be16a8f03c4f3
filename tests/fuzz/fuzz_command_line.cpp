// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary command lines to the game's option reader: the folder it
// finds is empty or ends with one backslash and holds no blank.
#include "core/shell_state.h"
#include "shell/startup.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    zarnix::Config config;
    zarnix::applyCommandLine(config, line);
    const std::string& dir = config.dataDir;
    if (!dir.empty() &&
        (dir.back() != '\\' || dir == "\\" || dir.find_first_of(" \t") != std::string::npos)) {
        std::abort();
    }
    if (config.scoreFilePath != dir + "ZARNIX.SCO" ||
        config.databaseFilePath != dir + "ZARNIX.DAT") {
        std::abort();
    }
    return 0;
}
