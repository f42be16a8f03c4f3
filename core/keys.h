// SPDX-License-Identifier: GPL-3.0-or-later
// The keys as the keyboard hands them over: one character, or character 0
// followed by the PC scan code for the extended keys.
#pragma once

#include <string>

namespace zarnix::keys {

inline std::string extended(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline const std::string enter = "\r";
inline const std::string esc = "\x1b";
inline const std::string backspace = "\b";
inline const std::string pause = "P"; // the hot key that pauses a game
inline const std::string f1 = extended(59);
inline const std::string up = extended(72);
inline const std::string down = extended(80);
inline const std::string left = extended(75);
inline const std::string right = extended(77);
inline const std::string home = extended(71);
inline const std::string end = extended(79);
inline const std::string pageUp = extended(73);
inline const std::string pageDown = extended(81);
inline const std::string altD = extended(32);
inline const std::string altJ = extended(36);
inline const std::string altV = extended(47);
inline const std::string alt5 = extended(124);
inline const std::string alt6 = extended(125);

} // namespace zarnix::keys
