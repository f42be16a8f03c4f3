// SPDX-License-Identifier: GPL-3.0-or-later
// What the program reads from the machine as a DOS PC gave it, for the
// backends that turn a machine's keys and arguments into it: an extended
// key is character 0 and the scan code, Alt with a letter gives the
// letter's scan code, and the command line is one string.
#pragma once

#include <string>

namespace zarnix {

inline std::string extendedKey(int scanCode) {
    std::string key(1, '\0');
    key += static_cast<char>(scanCode);
    return key;
}

// PC scan codes of the letters A..Z.
inline constexpr int letterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The program's one DOS-style command line: the words of argv joined by blanks.
inline std::string dosCommandLine(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    return commandLine;
}

} // namespace zarnix
