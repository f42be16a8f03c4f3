// SPDX-License-Identifier: GPL-3.0-or-later
// Upper case of the ASCII letters only: names, options and keys compare
// this way whatever the locale says.
#pragma once

#include <string>
#include <string_view>

namespace zarnix {

inline std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

} // namespace zarnix
