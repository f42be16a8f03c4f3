// SPDX-License-Identifier: GPL-3.0-or-later
// The threads of this process that SDL's audio runs (the device's and a
// driver's own), counted by their names.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace zarnix::test_support {

inline int audioThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        count += name.rfind("SDLAudio", 0) == 0 || name.rfind("SDLHotplug", 0) == 0;
    }
    return count;
}

} // namespace zarnix::test_support
